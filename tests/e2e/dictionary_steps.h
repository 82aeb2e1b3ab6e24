// The dictionary's end-to-end steps, added to the shell's steps by name. They
// check what the screens show and print it ("dictionary ...") for the test.
#pragma once

#include "shell_steps.h"

namespace tanviro::e2e {

// "dictionary-search:<word>": opens the dictionary from the sidebar (it lists
// the learner's level), types the word and presses Return; the word comes
// first with its card and its collocations. Prints "dictionary found
// <titles|...> collocations <n>".
void dictionarySearch(ShellDriver &driver, const Learner &learner, const QString &word);
// "dictionary-kanji": clears the field (the level stays listed) and picks the
// Kanji type; the first kanji's page shows. Prints "dictionary kanji <ch>".
void dictionaryKanji(ShellDriver &driver, const Learner &learner, const QString &argument);
// "dictionary-conjugate:<verb>": opens "Conjugate verb" from the lookup
// tools, looks the verb up and goes back. Prints "dictionary conjugated
// <verb> <group> <n> forms, first <form>".
void dictionaryConjugate(ShellDriver &driver, const Learner &learner, const QString &verb);
// "dictionary-kana": opens the kana chart, switches to katakana, taps か and
// checks its sheet; Escape closes it. Prints "dictionary kana <kana> <romaji>".
void dictionaryKana(ShellDriver &driver, const Learner &learner, const QString &argument);
// "dictionary-rules": opens the Sino-Vietnamese rules and waits for them.
// Prints "dictionary rules <n>".
void dictionaryRules(ShellDriver &driver, const Learner &learner, const QString &argument);

} // namespace tanviro::e2e
