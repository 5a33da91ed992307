// MP3 encoding with the lame command. Each encoder is started directly with a
// fixed argument list (no shell), at most `parallel` at a time.
#include "sound.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

extern char** environ;

namespace {

// An unset or empty variable falls back to plain "lame". The value is one program name or path,
// not a command line: it becomes a single argument, so options put in it would not be split off.
std::string lameCommand() {
  const char* env = std::getenv("FENNROW_LAME");
  return env && *env ? env : "lame";
}

bool start(const std::string& in, const std::string& out, int kbps, pid_t& pid, std::string& err) {
  std::string cmd = lameCommand();
  std::string rate = std::to_string(kbps);
  // Average bit rate rather than constant: only then does lame write the
  // header that gives the encoder's delay and padding, which the game's
  // decoder cuts off so that a loop meets its start without a gap.
  std::vector<std::string> args = {cmd, "--quiet", "--noreplaygain", "-m", "m", "--abr", rate, in, out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    err = "cannot run " + cmd + " (is the lame package installed?)";
    return false;
  }
  return true;
}

} // namespace

// Starts jobs until `parallel` are running, then waits for one to end before starting the next.
// With three jobs and a limit of 2, jobs 0 and 1 start, and job 2 follows when either ends.
bool encodeMp3s(const std::vector<Mp3Job>& jobs, const std::string& tmpDir, int parallel, std::string& err) {
  std::map<pid_t, size_t> running;
  std::vector<std::string> wavs(jobs.size());
  size_t next = 0;
  bool ok = true;
  auto reap = [&]() {
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid <= 0) return false;
    auto it = running.find(pid);
    if (it == running.end()) return true;
    size_t j = it->second;
    running.erase(it);
    // The WAV is only lame's input, so it goes whether the encoding worked or not.
    std::remove(wavs[j].c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (ok) err = "lame failed on " + jobs[j].out;
      ok = false;
    }
    return true;
  };
  while (next < jobs.size() || !running.empty()) {
    // After a failure nothing new starts, but encoders already running are still waited for and
    // their WAVs removed.
    if (ok && next < jobs.size() && (int)running.size() < parallel) {
      size_t j = next++;
      wavs[j] = tmpDir + "/tune" + std::to_string(j) + ".wav";
      std::string e;
      if (!writeWav(jobs[j].pcm, wavs[j], e)) {
        err = e;
        ok = false;
        continue;
      }
      pid_t pid;
      if (!start(wavs[j], jobs[j].out, jobs[j].kbps, pid, e)) {
        std::remove(wavs[j].c_str());
        err = e;
        ok = false;
        continue;
      }
      running[pid] = j;
      continue;
    }
    // Unstarted jobs keep the loop condition true after a failure; this ends the loop once the
    // last encoder is gone.
    if (running.empty()) break;
    if (!reap()) break;
  }
  return ok;
}
