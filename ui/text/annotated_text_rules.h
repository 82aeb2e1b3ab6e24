#pragma once

#include "stores/saved_item.h"

#include <QString>

#include <optional>
#include <vector>

namespace tanviro {

struct AnnotatedTokenDTO;

namespace annotated {

// The chip's line above the surface: the reading when it differs from the
// surface, else a single space (so every chip keeps the line's height).
QString chipReadingLine(const AnnotatedTokenDTO &token);
// The reading the detail card shows: the reading when it differs from the
// surface, else empty (no row).
QString cardReading(const AnnotatedTokenDTO &token);
// The card's root form: when present, not empty and not the surface, else empty.
QString cardRootForm(const AnnotatedTokenDTO &token);

// What the card's Listen button asks the voice to say for the token at
// `position` of `tokens`, the tokens of `text`: what the chip reads, so the
// reading chosen from the sentence is heard. That is the surface wherever the
// voice reads the surface alone so; otherwise the chip's reading, or, for a
// token without one, the surface as the words of `text` around it read it,
// in katakana (sayableAs of platform/voice/kana_reading.h). Empty outside the tokens.
QString spokenText(const std::vector<AnnotatedTokenDTO> &tokens, int position, const QString &text);

// What saving a token hands to the notebook: a vocabulary item keyed and
// titled by the surface, with the reading as subtitle, the Vietnamese meaning
// and the level (empty texts for absent ones); no note, no date. None when
// saving would touch another item: a surface of ASCII digits only is the key
// of a word saved by its number ("vocab:3"), so such a token cannot be saved
// from here.
std::optional<SavedItem> saveArguments(const AnnotatedTokenDTO &token);

} // namespace annotated
} // namespace tanviro
