#pragma once
// The column of floating notices: each tick every notice moves a bounded step
// toward its resting place, so the column slides instead of jumping.
#include <vector>

namespace InfoColumn {

constexpr float SPACING = 24.0f;
constexpr float STEP = 13.2f;
constexpr int TICK_MS = 33;

// ys: the notices' y, oldest first. With n notices the k-th oldest rests at
// n * 12 - 24 * k, so the column stays centred 12 points above the host.
void Slide(std::vector<float>& ys);

} // namespace InfoColumn
