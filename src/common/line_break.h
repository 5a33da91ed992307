// Where a line of text may break, for English and Japanese alike: at spaces,
// and between two characters where either is Japanese (kana, kanji, the
// full-width forms), except before a character that may not start a line
// (。、）」ー, the small kana, ...) or after one that may not end it (「（...).
// The game's message windows, the content generator's pictures and the story
// compiler all break their lines here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The code point of the UTF-8 sequence at s[*at], advancing *at past it; a
// byte that starts no good sequence counts as itself.
uint32_t nextCodePoint(const std::string& s, size_t* at);

bool isWideScript(uint32_t cp);    // Japanese and the other CJK scripts, full-width forms
bool mayNotStartLine(uint32_t cp); // 、。）」ー and their kin, and , . ) ! ? : ;
bool mayNotEndLine(uint32_t cp);   // 「（ and their kin, and ( [ {

// Breaks text into lines whose widthOf is at most width. A '\n' always
// breaks; spaces where a line breaks are dropped. A piece no break rule lets
// fit (a long word, a path) is broken between any two characters; a single
// character wider than the line stands alone on its line.
std::vector<std::string> breakIntoLines(const std::string& text, int width,
                                        const std::function<int(const std::string&)>& widthOf);

// Bytes a UTF-8 text takes in Shift-JIS: 1 for ASCII and half-width kana, 2
// for everything else (the conversation scripts count rows in these).
int shiftJisBytes(const std::string& utf8);
