#pragma once
// The draw every reward table here uses: walk the weights in order with a running sum, skip
// the ones that are zero, and the first entry whose band [sum, sum + weight) holds the roll
// wins. A roll past every band (or a table of zeros) falls back to entry 0, so a table whose
// weights do not add up to the roll's range still always pays something.

#include <vector>

namespace game::rewards {

inline int WeightedDraw(const std::vector<float>& weights, float roll) {
  float sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    float w = weights[i];
    if (w <= 0) continue;
    if (sum <= roll && roll < sum + w) return static_cast<int>(i);
    sum += w;
  }
  return 0;
}

}  // namespace game::rewards
