#include "mapeditor/core/altmap.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qrl::map {

namespace {

constexpr int GreyLevels = 256;
constexpr int MaxGrey = 255;
constexpr int BandQuarters = 4;

bool IsLake(QRgb pixel) { return (pixel | 0xFF000000) == LakeColour; }

QRgb* Line(QImage& picture, int y) { return reinterpret_cast<QRgb*>(picture.scanLine(y)); }

// Threads for a lake: eight fill a 4,000 x 4,000 grid of any shape within a
// fraction of the time a click may take; a stripe of fewer pixels than this
// would take about as long as starting its thread.
constexpr int64_t MaxLakeStripes = 8;
constexpr int64_t MinPixelsPerLakeStripe = int64_t(1) << 18;

constexpr unsigned WordBits = 64;
constexpr uint64_t AllBits = ~uint64_t(0);

// Whether any bit from `first` to `last` is set.
bool AnyPixel(const uint64_t* words, unsigned first, unsigned last) {
  const unsigned firstWord = first / WordBits, lastWord = last / WordBits;
  const uint64_t fromFirst = AllBits << (first % WordBits);
  const uint64_t upToLast = AllBits >> (WordBits - 1 - last % WordBits);
  if (firstWord == lastWord) return (words[firstWord] & fromFirst & upToLast) != 0;
  if ((words[firstWord] & fromFirst) != 0) return true;
  for (unsigned w = firstWord + 1; w < lastWord; ++w)
    if (words[w] != 0) return true;
  return (words[lastWord] & upToLast) != 0;
}

// The fill as connected runs rather than a walk from pixel to pixel. The
// pixels that are lake or of the elevation make runs along each row; runs of
// neighbouring rows that overlap or touch at a corner belong together
// (union-find), and every run that belongs with a run holding a lake pixel is
// painted. A pixel of the elevation is in such a group exactly when a chain of
// eight-way steps over pixels of the elevation leads to it from a lake pixel,
// which is where the repeated sweeps stop. Both passes read the picture and the
// values row by row, in memory order, whatever the lake's shape.
//
// The rows are cut into stripes, each joined and painted on its own thread;
// between the two passes the stripes' edge rows are joined on one thread. Until
// then a stripe's thread writes only its own rows, its own run ids and its own
// Stripe; afterwards every link that crosses stripes points at a final root,
// which no thread writes, so the painting threads share nothing they write.
class LakeFill {
 public:
  // `picture` is Format_RGB32 and of the grid's size; 1 <= stripes <= rows.
  LakeFill(QImage& picture, const DemGrid& grid, int16_t elevation, int stripes)
      : Bits(picture.bits()),
        Stride(picture.bytesPerLine()),
        Values(grid.Values.data()),
        Elevation(elevation),
        Width(grid.DemCols),
        Height(grid.DemRows),
        WordsPerRow((unsigned(grid.DemCols) + WordBits - 1) / WordBits),
        MostRunsPerRow((unsigned(grid.DemCols) + 1) / 2),
        Members(size_t(WordsPerRow) * size_t(grid.DemRows)),
        // Every stripe's thread touches its own ids first, so the pages are
        // neither cleared nor touched beforehand.
        Parent(std::make_unique_for_overwrite<uint32_t[]>(FirstRun + size_t(Height) * MostRunsPerRow)) {
    Parent[LakeGroup] = LakeGroup;
    Stripes.reserve(size_t(stripes));
    const auto stripeStart = [&](int k) { return int(int64_t(Height) * k / stripes); };
    for (int k = 0; k < stripes; ++k) Stripes.push_back(MakeStripe(stripeStart(k), stripeStart(k + 1)));
  }

  void Run() {
    InEveryStripe([this](Stripe& stripe) { JoinRuns(stripe); });
    JoinStripes();
    InEveryStripe([this](Stripe& stripe) { PaintLakeGroups(stripe); });
  }

 private:
  struct RowRun {
    unsigned First, Last;
    uint32_t Group;  // the run's root when it was joined
  };

  // Rows FirstRow to EndRow - 1. Its vectors are sized before the threads
  // start, so that a stripe's thread allocates nothing.
  struct Stripe {
    int FirstRow, EndRow;
    uint32_t FirstId;  // its runs' ids count up from here, in the order the rows list them
    std::vector<RowRun> FirstRowRuns, LastRowRuns, Scratch;
    std::vector<uint64_t> RowLake;  // the row being joined
  };

  // Not a run: every run that holds a lake pixel joins it.
  static constexpr uint32_t LakeGroup = 0;
  static constexpr uint32_t FirstRun = 1;

  Stripe MakeStripe(int firstRow, int endRow) const {
    Stripe stripe{firstRow, endRow, uint32_t(FirstRun + size_t(firstRow) * MostRunsPerRow), {}, {}, {}, {}};
    stripe.FirstRowRuns.reserve(MostRunsPerRow);
    stripe.LastRowRuns.reserve(MostRunsPerRow);
    stripe.Scratch.reserve(MostRunsPerRow);
    stripe.RowLake.resize(WordsPerRow);
    return stripe;
  }

  // Runs `work` on every stripe, stripe 0 on this thread. A stripe whose
  // thread cannot be started is done here too.
  template <typename Work>
  void InEveryStripe(Work work) {
    std::vector<std::jthread> helpers;
    helpers.reserve(Stripes.size());
    for (size_t k = 1; k < Stripes.size(); ++k) {
      try {
        helpers.emplace_back([&work, &stripe = Stripes[k]] { work(stripe); });
      } catch (const std::system_error&) {
        work(Stripes[k]);
      }
    }
    work(Stripes[0]);
  }

  QRgb* Pixels(int y) const { return reinterpret_cast<QRgb*>(Bits + Stride * y); }
  uint64_t* RowMembers(int y) { return Members.data() + size_t(y) * WordsPerRow; }

  // Row y's bits of the pixels that are lake or of the elevation, and of the
  // lake pixels alone into `rowLake`; whether the row holds a lake pixel.
  bool MarkRow(int y, uint64_t* rowLake) {
    const QRgb* line = Pixels(y);
    const int16_t* values = Values + size_t(y) * size_t(Width);
    uint64_t* members = RowMembers(y);
    bool hasLake = false;
    for (unsigned w = 0; w < WordsPerRow; ++w) {
      const unsigned base = w * WordBits;
      const unsigned count = std::min(WordBits, unsigned(Width) - base);
      const auto [member, lake] = count == WordBits ? MarkWord(line + base, values + base)
                                                    : MarkPixels(line + base, values + base, count);
      members[w] = member;
      rowLake[w] = lake;
      hasLake = hasLake || lake != 0;
    }
    return hasLake;
  }

  struct WordBitsPair {
    uint64_t Member, Lake;
  };

  WordBitsPair MarkPixels(const QRgb* line, const int16_t* values, unsigned count) const {
    uint64_t member = 0, lake = 0;
    for (unsigned i = 0; i < count; ++i) {
      const uint64_t isLake = IsLake(line[i]) ? 1 : 0;
      lake |= isLake << i;
      member |= (isLake | (values[i] == Elevation ? 1 : 0)) << i;
    }
    return {member, lake};
  }

#if defined(__SSE2__)
  // 64 pixels, sixteen at a time: the same bits as MarkPixels, about ten
  // times as fast, which the whole fill needs on shapes of few runs.
  WordBitsPair MarkWord(const QRgb* line, const int16_t* values) const {
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000));
    const __m128i lakeColour = _mm_set1_epi32(int(LakeColour));
    const __m128i elevation = _mm_set1_epi16(Elevation);
    uint64_t member = 0, lake = 0;
    for (unsigned i = 0; i < WordBits; i += 16) {
      __m128i lake32[4];
      for (unsigned q = 0; q < 4; ++q) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i + 4 * q));
        lake32[q] = _mm_cmpeq_epi32(_mm_or_si128(pixels, opaque), lakeColour);
      }
      const __m128i lake8 = _mm_packs_epi16(_mm_packs_epi32(lake32[0], lake32[1]), _mm_packs_epi32(lake32[2], lake32[3]));
      const __m128i level0 = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i)), elevation);
      const __m128i level1 = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i + 8)), elevation);
      const __m128i member8 = _mm_or_si128(lake8, _mm_packs_epi16(level0, level1));
      lake |= uint64_t(unsigned(_mm_movemask_epi8(lake8))) << i;
      member |= uint64_t(unsigned(_mm_movemask_epi8(member8))) << i;
    }
    return {member, lake};
  }
#else
  WordBitsPair MarkWord(const QRgb* line, const int16_t* values) const { return MarkPixels(line, values, WordBits); }
#endif

  // Calls `visit(first, last)` for every run of row y, left to right. A
  // run starts at a set bit whose left neighbour is clear and ends at one
  // whose right neighbour is clear; runs cross word boundaries.
  template <typename Visit>
  void ForEachRun(int y, Visit visit) {
    const uint64_t* members = RowMembers(y);
    uint64_t carry = 0;  // the previous word's last pixel
    bool open = false;
    unsigned first = 0;
    for (unsigned w = 0; w < WordsPerRow; ++w) {
      const uint64_t bits = members[w];
      const uint64_t nextFirst = w + 1 < WordsPerRow ? members[w + 1] & 1 : 0;
      uint64_t starts = bits & ~((bits << 1) | carry);
      uint64_t ends = bits & ~((bits >> 1) | (nextFirst << (WordBits - 1)));
      carry = bits >> (WordBits - 1);
      const unsigned base = w * WordBits;
      for (;;) {
        if (!open) {
          if (starts == 0) break;
          first = base + unsigned(std::countr_zero(starts));
          starts &= starts - 1;
          open = true;
        }
        if (ends == 0) break;
        const unsigned last = base + unsigned(std::countr_zero(ends));
        ends &= ends - 1;
        open = false;
        visit(first, last);
      }
    }
  }

  uint32_t Root(uint32_t id) {
    while (Parent[id] != id) {
      Parent[id] = Parent[Parent[id]];
      id = Parent[id];
    }
    return id;
  }

  // Joins the group of root `a` with the group of `other` and returns the
  // joined group's root. The older root stays, so that every run's parent
  // comes before it and the lake's group keeps LakeGroup as its root.
  uint32_t Join(uint32_t a, uint32_t other) {
    const uint32_t b = Root(other);
    if (a == b) return a;
    if (a < b) {
      Parent[b] = a;
      return a;
    }
    Parent[a] = b;
    return b;
  }

  // The first run of `above` (listed left to right) at or after `touching`
  // that may touch a run starting at `first`.
  static size_t FirstTouching(const std::vector<RowRun>& above, size_t touching, unsigned first) {
    while (touching < above.size() && above[touching].Last + 1 < first) ++touching;
    return touching;
  }

  static bool Touches(const std::vector<RowRun>& above, size_t i, unsigned last) {
    return i < above.size() && above[i].First <= last + 1;
  }

  void JoinRuns(Stripe& stripe) {
    std::vector<RowRun>& above = stripe.LastRowRuns;
    std::vector<RowRun>& current = stripe.Scratch;
    above.clear();
    uint32_t id = stripe.FirstId;
    for (int y = stripe.FirstRow; y < stripe.EndRow; ++y) {
      const bool rowHasLake = MarkRow(y, stripe.RowLake.data());
      current.clear();
      size_t touching = 0;
      ForEachRun(y, [&](unsigned first, unsigned last) {
        touching = FirstTouching(above, touching, first);
        size_t i = touching;
        // A new run is its own root: its first link needs no search.
        Parent[id] = id;
        uint32_t root = id;
        if (rowHasLake && AnyPixel(stripe.RowLake.data(), first, last))
          root = LakeGroup;
        else if (Touches(above, i, last))
          root = Root(above[i++].Group);
        for (; Touches(above, i, last); ++i) root = Join(root, above[i].Group);
        // Straight to the root, so that the searches from the next row stay short.
        Parent[id++] = root;
        current.push_back({first, last, root});
      });
      if (y == stripe.FirstRow) stripe.FirstRowRuns.assign(current.begin(), current.end());
      std::swap(above, current);
    }
  }

  // Joins the last row of every stripe with the first row of the next. Only
  // the roots the edge rows' groups have within their stripes are linked and
  // searched (so only they are written here), and in the end each points
  // straight at its final root.
  void JoinStripes() {
    for (Stripe& stripe : Stripes) {
      for (RowRun& run : stripe.FirstRowRuns) run.Group = Root(run.Group);
      for (RowRun& run : stripe.LastRowRuns) run.Group = Root(run.Group);
    }
    for (size_t k = 1; k < Stripes.size(); ++k) {
      const std::vector<RowRun>& above = Stripes[k - 1].LastRowRuns;
      size_t touching = 0;
      for (const RowRun& run : Stripes[k].FirstRowRuns) {
        touching = FirstTouching(above, touching, run.First);
        uint32_t root = Root(run.Group);
        for (size_t i = touching; Touches(above, i, run.Last); ++i) root = Join(root, above[i].Group);
      }
    }
    for (const Stripe& stripe : Stripes) {
      for (const RowRun& run : stripe.FirstRowRuns) Parent[run.Group] = Root(run.Group);
      for (const RowRun& run : stripe.LastRowRuns) Parent[run.Group] = Root(run.Group);
    }
  }

  // Word by word rather than run by run, so that the branches do not depend
  // on where runs end: the starts of the runs to paint are picked, and adding
  // them to the row's bits carries through exactly those runs (into the next
  // word too), which clears them; what the addition cleared is painted.
  // Every parent comes before its run, so in this order each run's parent
  // already points at its root: within the stripe this thread pointed it
  // there, and a parent in another stripe is a final root. A run already
  // pointing at its root is not written, so no root ever is.
  void PaintLakeGroups(const Stripe& stripe) {
    uint32_t id = stripe.FirstId;
    for (int y = stripe.FirstRow; y < stripe.EndRow; ++y) {
      QRgb* line = Pixels(y);
      const uint64_t* members = RowMembers(y);
      uint64_t before = 0;  // the previous word's last pixel
      uint64_t carry = 0;
      for (unsigned w = 0; w < WordsPerRow; ++w) {
        const uint64_t bits = members[w];
        uint64_t picked = 0;
        for (uint64_t starts = bits & ~((bits << 1) | before); starts != 0; starts &= starts - 1) {
          const uint32_t parent = Parent[id];
          const uint32_t root = Parent[parent];
          if (root != parent) Parent[id] = root;
          ++id;
          picked |= uint64_t(root == LakeGroup ? 1 : 0) << std::countr_zero(starts);
        }
        before = bits >> (WordBits - 1);
        const uint64_t partial = bits + picked;
        const uint64_t sum = partial + carry;
        carry = (partial < bits || sum < partial) ? 1 : 0;
        QRgb* pixels = line + w * WordBits;
        for (uint64_t paint = bits & ~sum; paint != 0; paint &= paint - 1) {
          QRgb& pixel = pixels[std::countr_zero(paint)];
          if (!IsLake(pixel)) pixel = LakeColour;
        }
      }
    }
  }

  uchar* const Bits;
  const qsizetype Stride;
  const int16_t* const Values;
  const int16_t Elevation;
  const int Width, Height;
  const unsigned WordsPerRow;
  const unsigned MostRunsPerRow;  // every other pixel starting a run
  std::vector<uint64_t> Members;  // WordsPerRow words per row
  // LakeGroup, then each stripe's room for as many runs as its rows can hold:
  // only the ids its runs took are set.
  std::unique_ptr<uint32_t[]> Parent;
  std::vector<Stripe> Stripes;
};

}  // namespace

DemRange DemMinMax(const DemGrid& grid) {
  int32_t highest = 0;
  int32_t lowestAboveZero = std::numeric_limits<int32_t>::max();
  for (int16_t v : grid.Values) {
    highest = std::max<int32_t>(highest, v);
    if (v > 0) lowestAboveZero = std::min<int32_t>(lowestAboveZero, v);
  }
  return {highest, lowestAboveZero == std::numeric_limits<int32_t>::max() ? 0 : lowestAboveZero};
}

BandLimits DefaultBandLimits(const DemRange& range) {
  const int32_t quarter = (range.DemMax - range.DemMin) / BandQuarters;
  return {range.DemMin + quarter, range.DemMin + 2 * quarter, range.DemMin + 3 * quarter};
}

int AltGrey(int value, const DemRange& range) {
  const int scale = (range.DemMax - range.DemMin) / GreyLevels + 1;
  return std::clamp((value - range.DemMin) / scale, 0, MaxGrey);
}

QImage DrawAltMap(const DemGrid& grid, const DemRange& range) {
  if (grid.DemCols <= 0 || grid.DemRows <= 0) return {};
  QImage picture(grid.DemCols, grid.DemRows, QImage::Format_RGB32);
  for (int y = 0; y < grid.DemRows; ++y) {
    QRgb* line = Line(picture, y);
    for (int x = 0; x < grid.DemCols; ++x) {
      const int g = AltGrey(grid.At(x, y), range);
      line[x] = qRgb(g, g, g);
    }
  }
  return picture;
}

void MakeLake(QImage& picture, const DemGrid& grid, int x, int y) {
  const int64_t pixels = int64_t(grid.DemCols) * int64_t(grid.DemRows);
  const int64_t cores = std::max(1U, std::thread::hardware_concurrency());
  MakeLakeInStripes(picture, grid, x, y, int(std::min({cores, MaxLakeStripes, pixels / MinPixelsPerLakeStripe})));
}

void MakeLakeInStripes(QImage& picture, const DemGrid& grid, int x, int y, int stripes) {
  if (!grid.Contains(x, y) || picture.width() != grid.DemCols || picture.height() != grid.DemRows) return;
  if (picture.format() != QImage::Format_RGB32) picture = picture.convertToFormat(QImage::Format_RGB32);
  Line(picture, y)[x] = LakeColour;
  LakeFill fill(picture, grid, grid.At(x, y), std::clamp(stripes, 1, grid.DemRows));
  fill.Run();
}

void BandAltMap(QImage& picture, const DemGrid& grid, const BandLimits& limits) {
  if (picture.width() != grid.DemCols || picture.height() != grid.DemRows) return;
  if (picture.format() != QImage::Format_RGB32) picture = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < grid.DemRows; ++y) {
    QRgb* line = Line(picture, y);
    for (int x = 0; x < grid.DemCols; ++x) {
      if (IsLake(line[x])) continue;
      const int v = grid.At(x, y);
      const size_t band = v < limits.Lvl0 ? 0 : v < limits.Lvl1 ? 1 : v < limits.Lvl2 ? 2 : 3;
      line[x] = BandColours[band];
    }
  }
}

}  // namespace qrl::map
