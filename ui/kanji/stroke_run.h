#pragma once

namespace tanviro::kanji {

// The stroke-order run: stroke k (from 0) starts (k + 1) × strokeIntervalMs
// after the run begins and draws itself in strokeDrawMs on the CSS "ease"
// curve; nothing moves during the first interval.
inline constexpr int strokeIntervalMs = 380;
inline constexpr int strokeDrawMs = 320;

// CSS "ease", cubic-bezier(0.25, 0.1, 0.25, 1), at x in [0, 1].
double ease(double x);

// How much of stroke `index` is drawn `elapsedMs` into a run: 0 to 1.
double strokeProgress(double elapsedMs, int index);

// When a run over `strokeCount` strokes ends: (n + 1) × strokeIntervalMs,
// also for a document without strokes.
int runEndMs(int strokeCount);

// Whether a replay token restarts the run. lastToken is the token seen
// before (-1 when none was): an unchanged token never does, nor a first
// token below 1 (the load's own first run draws the strokes); any other
// change, upwards or downwards, does.
bool replayDecision(int lastToken, int token);

} // namespace tanviro::kanji
