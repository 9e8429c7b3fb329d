/*
 * Finds the reflections a cell can give inside a theta window, one index triple for each
 * symmetry-equivalent set. The crystal system selects how the triples are walked; each one in
 * range goes through candidate and test, where the lattice and zone rules decide whether it is
 * stored. A false result travels back up to stop the walk, and flags in the result tell whether
 * the store or the search budget ran out. The separate multiplicity function gives the size of
 * each set, so its cases must match the triples that the walks choose. Sorting is left to the
 * caller.
 */
#include "generator/reflections.h"

#include <cmath>
#include <functional>
#include <utility>

namespace mirlix {

namespace {

// Triples examined before a job is given up: a sound cell of 8000 reflections needs a
// small fraction of this; only a nearly degenerate cell's search box comes near it.
constexpr long long kExaminationBudget = 50'000'000;

// Works in double and rounds once at the end, which keeps the float angle as close as possible.
float radians(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * (2.0 * 3.14159265358979323846) / 360.0);
}

// Also works for negative values, since trunc goes towards zero: -1.5 leaves -0.5. A true multiple
// of 3 divided by 3.0f is exact, so no tolerance is needed.
bool whole(float x) { return x - std::trunc(x) == 0.0f; }

// Serves a single search: run moves the result out, and the job is held by reference, so it must
// outlive the object.
class Enumerator {
 public:
  explicit Enumerator(const ReflectionJob& job) : job_(job), c_(job.conditions) {
    const float lambda = job.lambda;
    // Bragg's law gives sin²(theta) = lambda²/(4d²). With lambda = 2 and a cubic a = 2, q_ is 1,
    // bigA_ is 0.25, and (1, 0, 0) gets 0.25, or 30 degrees.
    q_ = lambda * lambda / 4.0f;
    a_ = job.a;
    b_ = job.b == 0.0f ? job.a : job.b;
    cc_ = job.c;
    alpha_ = radians(job.alpha == 0.0f ? 90.0f : job.alpha);
    beta_ = radians(job.beta == 0.0f ? 90.0f : job.beta);
    gamma_ = radians(job.gamma == 0.0f ? 90.0f : job.gamma);
    bigA_ = q_ / (a_ * a_);
    bigB_ = q_ / (b_ * b_);
    bigC_ = q_ / (cc_ * cc_);
    bigT_ = 4.0f * bigA_ / 3.0f;
    const float sMax = std::sin(radians(job.thetaHigh));
    const float sMin = std::sin(radians(job.thetaLow));
    // The limits are theta, not 2-theta, and are squared to compare directly with sinSquared
    // without taking roots in the loops.
    sMax_ = sMax * sMax;
    sMin_ = sMin * sMin;
    sinBeta_ = std::sin(beta_);
    sin2Beta_ = sinBeta_ * sinBeta_;
    cosBeta_ = std::cos(beta_);
    const float s = (alpha_ + beta_ + gamma_) / 2.0f;
    // Volume from the half sum of the angles. For three right angles each sine is 0.7071, the root
    // is 0.5, and the result is a·b·c. Angles that cannot form a cell can make the product
    // negative and the volume NaN.
    const float volume =
        2.0f * a_ * b_ * cc_ *
        std::sqrt(std::sin(s) * std::sin(s - alpha_) * std::sin(s - beta_) * std::sin(s - gamma_));
    const float sa = std::sin(alpha_), sb = std::sin(beta_), sg = std::sin(gamma_);
    const float ca = std::cos(alpha_), cb = std::cos(beta_), cg = std::cos(gamma_);
    // The reciprocal cell is used only by the triclinic case of sinSquared; the other systems use
    // the shorter forms above.
    aStar_ = b_ * cc_ * sa / volume;
    bStar_ = a_ * cc_ * sb / volume;
    cStar_ = a_ * b_ * sg / volume;
    cosAlphaStar_ = (cb * cg - ca) / (sb * sg);
    cosBetaStar_ = (cg * ca - cb) / (sg * sa);
    cosGammaStar_ = (ca * cb - cg) / (sa * sb);
  }

  Enumeration run() {
    switch (job_.system) {
      case kCubic:
        sequential(true);
        break;
      case kTetragonal:
      case kHexagonal:
        sequential(false);
        break;
      case kOrthorhombic:
        rows();
        break;
      case kTrigonal:
        trigonal();
        break;
      case kMonoclinic:
        monoclinic();
        break;
      default:
        triclinic();
        break;
    }
    return std::move(result_);
  }

 private:
  // Gives sin²(theta) for a triple. Every walk relies on it for the upper limit, and the value is
  // stored with the reflection for sorting and for the printed d and angle.
  float sinSquared(float h, float k, float l) const {
    switch (job_.system) {
      case kCubic:
        return (h * h + k * k + l * l) * bigA_;
      case kTetragonal:
        return (h * h + k * k) * bigA_ + l * l * bigC_;
      case kOrthorhombic:
        return h * h * bigA_ + k * k * bigB_ + l * l * bigC_;
      case kTrigonal:
      case kHexagonal:
        return (h * h + h * k + k * k) * bigT_ + l * l * bigC_;
      case kMonoclinic:
        return h * h * bigA_ / sin2Beta_ + k * k * bigB_ + l * l * bigC_ / sin2Beta_ -
               2.0f * q_ * h * l * cosBeta_ / (cc_ * a_ * sin2Beta_);
      default: {
        const float ah = aStar_ * h, bk = bStar_ * k, cl = cStar_ * l;
        return q_ * (ah * ah + bk * bk + cl * cl + 2.0f * k * l * bStar_ * cStar_ * cosAlphaStar_ +
                     2.0f * h * l * aStar_ * cStar_ * cosBetaStar_ +
                     2.0f * h * k * aStar_ * bStar_ * cosGammaStar_);
      }
    }
  }

  // False once the enumeration must end.
  bool examined() {
    // The count is shared by all passes of a job, so the four triclinic passes together have one
    // budget.
    if (++examined_ <= kExaminationBudget) return true;
    result_.abandoned = true;
    return false;
  }

  bool passes(float h, float k, float l) const {
    switch (job_.lattice) {
      case 2:
        if (!whole((h + k + l) / 2.0f)) return false;
        break;
      case 3:
        // With this rule (1, 0, 1) passes, since -1 + 0 + 1 = 0, while (1, 0, 0) gives -1/3 and
        // fails.
        if (!whole((-h + k + l) / 3.0f)) return false;
        break;
      case 4:
        // Two sums are enough: if h+k and k+l are even, h+l is even as well.
        if (!whole((h + k) / 2.0f) || !whole((k + l) / 2.0f)) return false;
        break;
      case 5:
        if (!whole((k + l) / 2.0f)) return false;
        break;
      case 6:
        if (!whole((h + l) / 2.0f)) return false;
        break;
      case 7:
        if (!whole((h + k) / 2.0f)) return false;
        break;
      default:
        break;
    }
    // One zone: code 2 or 4 on the sum, 3 on the second index, 5 on the first.
    auto zone = [](int code, float first, float second) {
      if (code == 2 || code == 4) return whole((first + second) / static_cast<float>(code));
      if (code == 3) return whole(second / 2.0f);
      if (code == 5) return whole(first / 2.0f);
      return true;
    };
    if (l == 0.0f && !zone(c_.hk0, h, k)) return false;
    if (h == 0.0f && !zone(c_.zeroKL, k, l)) return false;
    if (k == 0.0f && !zone(c_.h0l, h, l)) return false;
    if (k == h) {
      if (c_.hhl == 2 && !whole(l / 2.0f)) return false;
      // With code 3, (1, 1, 1) gives 3/4 and is dropped, while (1, 1, 2) gives 4/4 and stays.
      if (c_.hhl == 3 && !whole((2.0f * h + l) / 4.0f)) return false;
    } else if (job_.system == kCubic && l == k) {
      // The cubic triple (h, k, k) is the hhl zone seen along another axis.
      if (c_.hhl == 2 && !whole(h / 2.0f)) return false;
      if (c_.hhl == 3 && !whole((2.0f * k + h) / 4.0f)) return false;
    }
    auto axis = [](int code, float index) {
      if (code == 2 || code == 3 || code == 4 || code == 6) {
        return whole(index / static_cast<float>(code));
      }
      return true;
    };
    if (k == 0.0f && l == 0.0f && (c_.h00 == 2 || c_.h00 == 4) && !axis(c_.h00, h)) return false;
    if (h == 0.0f && l == 0.0f && (c_.zeroK0 == 2 || c_.zeroK0 == 4) && !axis(c_.zeroK0, k)) {
      return false;
    }
    if (h == 0.0f && k == 0.0f && !axis(c_.zeroZeroL, l)) return false;
    return true;
  }

  // False once the store is full.
  bool test(float h, float k, float l, float s) {
    // A forbidden triple returns true: it is skipped, and the walk goes on.
    if (!passes(h, k, l)) return true;
    // Checked after the rules, so a store filled exactly to the limit is not an overflow; only one
    // more allowed reflection makes it one.
    if (result_.reflections.size() == static_cast<std::size_t>(kMaxReflections)) {
      result_.overflow = true;
      return false;
    }
    result_.reflections.push_back({static_cast<int>(std::lround(h)),
                                   static_cast<int>(std::lround(k)),
                                   static_cast<int>(std::lround(l)), s});
    return true;
  }

  // A candidate with its exchanged partner; false once the enumeration must end.
  bool candidate(float h, float k, float l, float s) {
    // The lower limit is exclusive and the upper one inclusive: a reflection exactly at thetaLow
    // is dropped.
    if (!(s > sMin_)) return true;
    if (!test(h, k, l, s)) return false;
    // In the lower Laue class (h, k, l) and (k, h, l) are not equivalent, so (2, 1, 0) also brings
    // in (1, 2, 0). The partner goes through test itself because zone rules can treat the two
    // differently. For k = 0, or k = l in cubic, the rotations already relate them.
    if (c_.laue != 2 && k != h) {
      const bool axial =
          (job_.system == kTetragonal || job_.system == kHexagonal) && k > 0.0f && h > k;
      const bool cubic = job_.system == kCubic && h > k && k > l;
      if (axial || cubic) return test(k, h, l, s);
    }
    return true;
  }

  // Tetragonal, hexagonal (h >= k >= 0, l >= 0) and cubic (h >= k >= l >= 0).
  void sequential(bool cubic) {
    float h = 0, k = 0, l = 0;
    while (examined()) {
      h += 1.0f;
      float s = sinSquared(h, k, l);
      // The negated form treats NaN as out of range, so a bad cell constant moves the walk on
      // instead of keeping it in one row.
      if (!(s <= sMax_)) {
        k += 1.0f;
        h = k;
        s = sinSquared(h, k, l);
        if (!(s <= sMax_)) {
          l += 1.0f;
          if (cubic) {
            h = k = l;
            // (l, l, l) is the smallest triple of this layer; once it is out of range, so are all
            // later layers.
            if (!(3.0f * l * l * bigA_ <= sMax_)) return;
          } else {
            h = k = 0.0f;
            if (!(l * l * bigC_ <= sMax_)) return;
          }
          s = sinSquared(h, k, l);
        }
      }
      if (!candidate(h, k, l, s)) return;
    }
  }

  // h fastest over h, k >= 0 and l >= 0 or l <= 0; the orthorhombic set and the trigonal
  // passes. `keep` filters the triples that are candidates.
  bool rowsPass(float lStep, const std::function<bool(float, float, float)>& keep) {
    float h = 0, k = 0, l = 0;
    while (examined()) {
      h += 1.0f;
      float s = sinSquared(h, k, l);
      if (!(s <= sMax_)) {
        h = 0.0f;
        k += 1.0f;
        // The row's first triple has h = 0 and the smallest value in the row, so if it fails the
        // remaining rows of the layer fail too.
        if (!(sinSquared(0.0f, k, l) <= sMax_)) {
          k = 0.0f;
          l += lStep;
          if (!(l * l * bigC_ <= sMax_)) return true;
        }
        s = sinSquared(h, k, l);
      }
      if (keep(h, k, l) && !candidate(h, k, l, s)) return false;
    }
    return false;
  }

  void rows() {
    rowsPass(1.0f, [](float, float, float) { return true; });
  }

  void trigonal() {
    const int trigonalClass = c_.laue == 2 ? c_.trigonalClass : kNoTrigonalClass;
    // -3 1 m holds (k, h, l) beside (h, k, l); -3 m 1 holds (k, h, -l), which makes the pass
    // over negative l redundant.
    const bool pass1 = rowsPass(1.0f, [trigonalClass](float h, float k, float l) {
      // (0, k, 0) is equivalent to (k, 0, 0) through the threefold axis and inversion, so only the
      // latter is kept.
      if (h == 0.0f && l == 0.0f) return false;
      if (trigonalClass == kClass31m && h < k) return false;
      if (trigonalClass == kClass3m1 && l == 0.0f && h < k) return false;
      return true;
    });
    if (!pass1 || trigonalClass == kClass3m1) return;
    rowsPass(-1.0f, [trigonalClass](float h, float k, float l) {
      // Skips triples the first pass already covers: (h, 0, -l) is equivalent to (0, h, l), and l
      // = 0 was walked there.
      if (h == 0.0f || k == 0.0f || l > -1.0f) return false;
      return !(trigonalClass == kClass31m && h < k);
    });
  }

  // The box |h| <= hmax, |k| <= kmax, |l| <= lmax walked with k and l in the given directions.
  bool boxPass(float kStep, float lStep, const std::function<bool(float, float, float)>& keep) {
    const float root = std::sqrt(sMax_);
    // An index cannot exceed the cell edge divided by the smallest d, whatever the angles. With a
    // = 10, lambda = 2 and a largest sine of 0.5, hMax is 5.
    const float hMax = 2.0f * a_ * root / job_.lambda;
    const float kMax = 2.0f * b_ * root / job_.lambda;
    const float lMax = 2.0f * cc_ * root / job_.lambda;
    float h = 0, k = 0, l = 0;
    while (examined()) {
      h += 1.0f;
      if (!(h <= hMax)) {
        h = 0.0f;
        k += kStep;
        if (!(std::fabs(k) <= kMax)) {
          k = 0.0f;
          l += lStep;
          if (!(std::fabs(l) <= lMax)) return true;
        }
      }
      const float s = sinSquared(h, k, l);
      // In an oblique cell the value need not grow with h, so an out-of-range triple is skipped
      // instead of ending the row.
      if (s <= sMax_ && keep(h, k, l) && !candidate(h, k, l, s)) return false;
    }
    return false;
  }

  void monoclinic() {
    if (!boxPass(1.0f, 1.0f, [](float, float, float) { return true; })) return;
    // Adds the triples where h and l have opposite signs. (0, k, -l) is left out because it is
    // equivalent to (0, k, l).
    boxPass(1.0f, -1.0f, [](float h, float, float l) { return h >= 1.0f && l <= -1.0f; });
  }

  // Only (h, k, l) and (-h, -k, -l) are equivalent here, so four sign combinations are walked. The
  // filters remove what earlier passes hold: (0, 0, -l) is the opposite of (0, 0, l), and the last
  // pass keeps only triples without a zero.
  void triclinic() {
    auto twoZeros = [](float h, float k, float l) {
      return (h == 0.0f) + (k == 0.0f) + (l == 0.0f) >= 2;
    };
    if (!boxPass(1.0f, 1.0f, [](float, float, float) { return true; })) return;
    if (!boxPass(1.0f, -1.0f,
                 [&](float h, float k, float l) { return !twoZeros(h, k, l) && l <= -1.0f; })) {
      return;
    }
    if (!boxPass(-1.0f, 1.0f, [&](float h, float k, float l) {
          return !twoZeros(h, k, l) && h >= 1.0f && k <= -1.0f;
        })) {
      return;
    }
    boxPass(-1.0f, -1.0f,
            [&](float h, float k, float l) { return !twoZeros(h, k, l) && h * k * l != 0.0f; });
  }

  const ReflectionJob& job_;
  const Conditions& c_;
  Enumeration result_;
  long long examined_ = 0;
  float q_, a_, b_, cc_, alpha_, beta_, gamma_;
  float bigA_, bigB_, bigC_, bigT_;
  float sMax_, sMin_;
  float sinBeta_, sin2Beta_, cosBeta_;
  float aStar_, bStar_, cStar_, cosAlphaStar_, cosBetaStar_, cosGammaStar_;
};

}  // namespace

Enumeration enumerateReflections(const ReflectionJob& job) { return Enumerator(job).run(); }

// Counts the equivalent reflections of a listed triple, with opposites included. A return of 0
// marks indices outside the representative set, which the caller treats as an internal error.
int multiplicity(int system, const Conditions& conditions, int h, int k, int l) {
  const int laue = conditions.laue;
  const bool anyNegative = h < 0 || k < 0 || l < 0;
  switch (system) {
    case kTriclinic:
      return 2;
    case kMonoclinic:
      // A negative l is allowed, since the second monoclinic pass produces it.
      if (h < 0 || k < 0) return 0;
      if (k == 0 || (h == 0 && l == 0)) return 2;
      return 4;
    case kOrthorhombic: {
      if (anyNegative) return 0;
      const int nonZero = (h != 0) + (k != 0) + (l != 0);
      return nonZero == 3 ? 8 : nonZero == 2 ? 4 : 2;
    }
    case kTrigonal: {
      if (h < 0 || k < 0) return 0;
      if (h == 0 && k == 0) return 2;
      const int trigonalClass = laue == 2 ? conditions.trigonalClass : kNoTrigonalClass;
      if (trigonalClass == kClass31m) {
        // (h, h, l) lies on a symmetry element of this class and keeps 6; for the other class the
        // special positions are those with h or k zero.
        return h == k || (l == 0 && (h == 0 || k == 0)) ? 6 : 12;
      }
      if (trigonalClass == kClass3m1) {
        return h == 0 || k == 0 || (l == 0 && h == k) ? 6 : 12;
      }
      return 6;
    }
    case kTetragonal:
    case kHexagonal: {
      if (anyNegative) return 0;
      const int unit = system == kTetragonal ? 4 : 6;
      if (h == k) {
        if (h == 0) return 2;
        return l > 0 ? 2 * unit : unit;
      }
      if (k == 0) return l > 0 ? 2 * unit : unit;
      // For a tetragonal (2, 1, 1) the high class gives 16. The low class gives 8, and its partner
      // (1, 2, 1) is listed with another 8.
      if (laue == 2) return l != 0 ? 4 * unit : 2 * unit;
      return l != 0 ? 2 * unit : unit;
    }
    case kCubic:
      if (anyNegative) return 0;
      if (h == k) {
        if (l == 0) return 12;
        if (h == l) return 8;
        // The cubic walk keeps h >= k >= l, so an l above h = k cannot come from it and yields 0.
        return h > l ? 24 : 0;
      }
      if (l == 0) {
        if (k == 0) return 6;
        return laue == 2 ? 24 : 12;
      }
      if (laue != 2) return 24;
      return k != l ? 48 : 24;
    default:
      return 0;
  }
}

// Orders by rising s, which means rising 2-theta and falling d. The exchanges are not stable, so
// reflections with equal s may change places, and another algorithm could print them in a
// different order. The bound i + 1 < size also keeps an empty list from underflowing.
void sortReflections(std::vector<Reflection>& r) {
  for (std::size_t i = 0; i + 1 < r.size(); ++i) {
    for (std::size_t j = i + 1; j < r.size(); ++j) {
      if (r[i].s - r[j].s > 0.0f) std::swap(r[i], r[j]);
    }
  }
}

}  // namespace mirlix
