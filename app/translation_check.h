// The start-up check of the game's two languages: the interface's word tables, the level
// titles and hints, and the narrations, each present in both and none left in the other
// language.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/narration.h"

namespace glimmer {

// One line for each problem; empty when both languages are whole.
std::vector<std::string> TranslationProblems();

// A level's header lines: each Chinese title and hint has its English line, and the English
// one holds no Chinese.
std::vector<std::string> HeadingProblems(int level,
                                         const std::map<std::string, std::string>& header);
// The English narrations against the Chinese: the same number of lines in each text, the
// same colour markup on each line, and no Chinese.
std::vector<std::string> NarrationProblems(const NarrationTexts& chinese,
                                           const NarrationTexts& english);

}  // namespace glimmer
