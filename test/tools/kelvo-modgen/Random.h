//===- Random.h - A seeded, portable random number source -------*- C++ -*-===//
//
// The generator and the stress test must give the same module and the same
// choices for a seed on every machine and standard library, which the
// distributions of <random> do not promise. This is splitmix64 with its own
// mapping onto ranges.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_TEST_TOOLS_RANDOM_H
#define KELVO_TEST_TOOLS_RANDOM_H

#include <cstddef>
#include <cstdint>

namespace kelvo::modgen {

/// A deterministic stream of pseudo-random numbers.
class Random {
public:
  explicit Random(uint64_t seed) : state(seed) {}

  /// Returns the next 64 random bits.
  uint64_t next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  /// Returns a number in [0, bound); 0 when `bound` is 0. The bias of the
  /// modulo is far below anything a test could notice.
  uint64_t below(uint64_t bound) { return bound ? next() % bound : 0; }

  /// Returns a number in [low, high].
  uint64_t between(uint64_t low, uint64_t high) {
    return low + below(high - low + 1);
  }

  /// Returns true with probability `percent` / 100.
  bool chance(unsigned percent) { return below(100) < percent; }

  /// Returns an index into `weights`, each picked in proportion to its
  /// weight; the weights must not all be 0.
  template <size_t N> size_t pick(const unsigned (&weights)[N]) {
    uint64_t total = 0;
    for (unsigned weight : weights)
      total += weight;
    uint64_t roll = below(total);
    for (size_t i = 0; i < N; ++i) {
      if (roll < weights[i])
        return i;
      roll -= weights[i];
    }
    return N - 1;
  }

  /// Returns a new stream that depends on this one's seed and `salt` only,
  /// so that adding draws to one part of a test leaves the others alone.
  Random fork(uint64_t salt) const {
    Random mixed(state ^ (salt * 0xd6e8feb86659fd93ULL));
    return Random(mixed.next());
  }

private:
  uint64_t state;
};

} // namespace kelvo::modgen

#endif // KELVO_TEST_TOOLS_RANDOM_H
