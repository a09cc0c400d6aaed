#pragma once
// A stable sort for the short lists of a frame (query hits, contact events): insertion for up
// to 32 elements, which needs no temporary buffer, std::stable_sort beyond that (which asks
// the heap for one).

#include <algorithm>
#include <utility>

namespace engine {

template <class It, class Less>
void StableSortSmall(It first, It last, Less less) {
  if (last - first > 32) {
    std::stable_sort(first, last, less);
    return;
  }
  for (It i = first; i != last; ++i)
    for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

}  // namespace engine
