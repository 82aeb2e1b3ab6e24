#pragma once

// The annotator over the sample content: its words, then the words listed
// under its kanji, then the kanji themselves, so that a word wins over a
// kanji written the same.

#include "store/content_store.h"
#include "text/annotator.h"

namespace tanviro::service {

Annotator sampleAnnotator(ContentStore &content);

} // namespace tanviro::service
