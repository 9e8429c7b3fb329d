// Reflection conditions, Laue class and the equivalent-position text, all read off the
// operators of a space group.
#include <cmath>

#include "generator/space_group.h"

namespace mirlix {

namespace {

// deriveConditions compares translations with these by ==, so an operator must hold the identical
// float; a third entered as 0.33333f would match none of them.
const float kThird = 1.0f / 3.0f;
const float kTwoThirds = 2.0f / 3.0f;
const float kSixth = 1.0f / 6.0f;
const float kFiveSixths = 5.0f / 6.0f;

// Exact comparison works because the probe coordinates are whole numbers and the offsets tested
// are quarters or halves, all exact in a float.
bool pair(float a, float b, float x, float y) { return a == x && b == y; }

// The rules that look at one operator image v = R·p and w = t + v of the probe point.
void probe(const Translation& t, const Translation& v, Conditions& c) {
  Translation w{t[0] + v[0], t[1] + v[1], t[2] + v[2]};
  // 50, 10 means that x and y changed places. The operator (y, x, -z) gives (50, 10, -100): the
  // first and third signs differ, so the class becomes kClass3m1.
  if (pair(v[0], v[1], 50, 10) || pair(v[0], v[1], -50, -10)) {
    c.laue = 2;
    // Exchanging h and k with l kept marks -3 1 m; with l reversed, -3 m 1 (and the other
    // way round for the images that reverse all three).
    if ((v[0] > 0) == (v[2] > 0)) {
      c.trigonalClass = kClass31m;
    } else {
      c.trigonalClass = kClass3m1;
    }
  }
  // x - y = 10 - 50 = -40 followed by x = 10 is a sixfold turn about z; the second triple is that
  // turn combined with inversion.
  if ((v[0] == -40 && v[1] == 10 && v[2] == 100) || (v[0] == 40 && v[1] == -10 && v[2] == -100)) {
    c.sixFold = true;
  }
  const bool quarter2 = t[1] == 0.25f || t[1] == 0.75f;
  const bool quarter1 = t[0] == 0.25f || t[0] == 0.75f;
  if (std::fabs(v[1]) == 50 && quarter2) c.zeroK0 = 4;
  if (std::fabs(v[0]) == 10 && quarter1) c.h00 = 4;
  // One zone: the image keeps the two probe components (10 or 50, 50 or 100 ...) and the
  // translation of those components says which glide it is.
  auto zone = [](float a, float b, float pa, float pb, int& code) {
    // A later match overwrites an earlier one. For example, (x+1/2, y, -z) gives w = (10.5, 50,
    // -100), so the hk0 zone gets code 5, a condition on h alone.
    if (pair(a, b, pa + 0.5f, pb + 0.5f)) code = 2;
    if (pair(a, b, pa, pb + 0.5f)) code = 3;
    if (pair(a, b, pa + 0.25f, pb + 0.25f) || pair(a, b, pa + 0.75f, pb + 0.75f)) code = 4;
    if (pair(a, b, pa + 0.5f, pb)) code = 5;
  };
  zone(w[0], w[1], 10, 50, c.hk0);
  zone(w[1], w[2], 50, 100, c.zeroKL);
  zone(w[0], w[2], 10, 100, c.h0l);
  if (w[2] == 100.5f && (pair(w[0], w[1], 50.5f, 10.5f) || pair(w[0], w[1], 50, 10))) c.hhl = 2;
  // An hhl reflection picks up the phase h(tx + ty) + l·tz. Offsets of 0, 1/2 and 1/4 make that
  // (2h + l)/4, hence code 3, the rule 2H+L=4N.
  if ((w[2] == 100.25f || w[2] == 100.75f) &&
      (pair(w[0], w[1], 50, 10.5f) || pair(w[0], w[1], 50.75f, 10.75f))) {
    c.hhl = 3;
  }
  if (w[2] == 100.25f && pair(w[0], w[1], 50.25f, 10.25f)) c.hhl = 3;
}

// Applies the rotation part alone to the probe point (10, 50, 100). Its unequal coordinates give
// each signed exchange of axes an image of its own, which is how probe tells operators apart.
Translation image(const Matrix& r) {
  const float p[3] = {10, 50, 100};
  Translation v{};
  for (int i = 0; i < 3; ++i) {
    v[i] = 0;
    for (int k = 0; k < 3; ++k) v[i] += static_cast<float>(r[i][k]) * p[k];
  }
  return v;
}

const char* fraction(float value) {
  static const struct {
    const char* text;
    float value;
  } kFractions[] = {{"3/4", 0.75f}, {"2/3", kTwoThirds}, {"1/2", 0.5f},       {"1/3", kThird},
                    {"1/4", 0.25f}, {"1/6", kSixth},     {"5/6", kFiveSixths}};
  for (const auto& f : kFractions) {
    // The tolerance accepts decimals such as 0.33333 and the rounding of 1 - t, while an eighth
    // stays unmatched and yields nullptr.
    if (std::fabs(value - f.value) <= 0.01f) return f.text;
  }
  return nullptr;
}

// The three coordinate expressions of (sign·R, t); false when a translation has no text.
bool expressions(const SymOp& op, int sign, std::string& out) {
  static const char kAxes[] = "XYZ";
  for (int i = 0; i < 3; ++i) {
    std::string pieces;
    if (op.t[i] != 0.0f) {
      // The inverted operator carries 1 - t, so 1/4 prints as 3/4; a zero translation never gets
      // here and prints no fraction.
      const float value = sign > 0 ? op.t[i] : 1.0f - op.t[i];
      const char* text = fraction(value);
      if (text == nullptr) return false;
      pieces += text;
    }
    for (int k = 0; k < 3; ++k) {
      const int e = sign * op.r[i][k];
      if (e == 0) continue;
      if (e > 0) {
        pieces += pieces.empty() ? "  " : " +";
      } else {
        pieces += " -";
      }
      pieces += kAxes[k];
    }
    // Short pieces are padded to six characters: "  X" gains three blanks, "1/2 -Y" fits exactly,
    // and a longer "1/2 +X -Y" is kept whole.
    if (pieces.size() < 6) pieces.resize(6, ' ');
    if (i > 0) out += ',';
    out += pieces;
  }
  return true;
}

}  // namespace

Conditions deriveConditions(const SpaceGroup& group) {
  Conditions c;
  for (const SymOp& op : group.ops) {
    const Translation v = image(op.r);
    const Translation& t = op.t;
    if (t[0] == 0.5f && std::fabs(v[0]) == 10) c.h00 = 2;
    if (t[1] == 0.5f && std::fabs(v[1]) == 50) c.zeroK0 = 2;
    // Once 4 or 6 is found it stays, so a third from a later operator cannot lower the 6 of a
    // sixfold screw axis to 3.
    if (c.zeroZeroL < 4) {
      if (t[2] == 0.5f && std::fabs(v[2]) == 100) c.zeroZeroL = 2;
      if (t[2] == kSixth || t[2] == kFiveSixths) c.zeroZeroL = 6;
      if (t[2] == kThird || t[2] == kTwoThirds) c.zeroZeroL = 3;
      if (t[2] == 0.25f || t[2] == 0.75f) c.zeroZeroL = 4;
    }
    probe(t, v, c);
    // The list holds one operator of each inversion pair, and zone tests look for positive images.
    // The twofold (-x, -y, z) shows its mirror (x, y, -z) only after this sign change.
    if (group.centrosymmetric) {
      Translation inverted{};
      Translation minusV{};
      for (int i = 0; i < 3; ++i) {
        // Zero stays zero, because 1 would shift w by a whole cell and the exact tests would miss
        // it.
        inverted[i] = t[i] != 0.0f ? 1.0f - t[i] : 0.0f;
        minusV[i] = -v[i];
      }
      probe(inverted, minusV, c);
    }
  }
  return c;
}

std::string centringText(int lattice) {
  const char* text = "";
  switch (lattice) {
    case 2:
      text = "+(0 0 0,1/2 1/2 1/2)";
      break;
    case 3:
      text = "+(0 0 0,2/3 1/3 1/3 1/3 2/3 2/3)";
      break;
    case 4:
      text = "+(0 0 0,1/2 1/2  0, 1/2  0  1/2, 0  1/2 1/2)";
      break;
    case 5:
      text = "+(0 0 0, 0  1/2 1/2)";
      break;
    case 6:
      text = "+(0 0 0,1/2  0  1/2)";
      break;
    case 7:
      text = "+(0 0 0,1/2 1/2  0 )";
      break;
    default:
      break;
  }
  std::string out(text);
  // The longest text has 44 characters, so padding to 48 cuts nothing and keeps the position lines
  // equally wide.
  out.resize(48, ' ');
  return out;
}

std::vector<Translation> latticeTranslations(int lattice) {
  std::vector<Translation> out{{0.0f, 0.0f, 0.0f}};
  switch (lattice) {
    case 2:
      out.push_back({0.5f, 0.5f, 0.5f});
      break;
    case 3:
      // These five-decimal values are not the same floats as kTwoThirds and kThird, so the two
      // sets must not be compared with ==.
      out.push_back({0.66667f, 0.33333f, 0.33333f});
      out.push_back({0.33333f, 0.66667f, 0.66667f});
      break;
    case 4:
      out.push_back({0.5f, 0.5f, 0.0f});
      out.push_back({0.5f, 0.0f, 0.5f});
      out.push_back({0.0f, 0.5f, 0.5f});
      break;
    case 5:
      out.push_back({0.0f, 0.5f, 0.5f});
      break;
    case 6:
      out.push_back({0.5f, 0.0f, 0.5f});
      break;
    case 7:
      out.push_back({0.5f, 0.5f, 0.0f});
      break;
    default:
      break;
  }
  return out;
}

std::vector<std::string> equivalentPositions(const SpaceGroup& group, int lattice) {
  std::vector<std::string> lines;
  const std::string centring = centringText(lattice);
  for (const SymOp& op : group.ops) {
    std::string direct;
    std::string inverted;
    // An operator without a text form ends the list with the message; the lines already made for
    // earlier operators are kept.
    if (!expressions(op, 1, direct) || (group.centrosymmetric && !expressions(op, -1, inverted))) {
      lines.push_back(" EQUIPOINT CODE BADLY INTERPRETED");
      break;
    }
    // Twenty blanks match three six-character expressions and two commas, so the centring text
    // stays in its column.
    if (!group.centrosymmetric) inverted = std::string(20, ' ');
    lines.push_back(" " + direct + "     " + inverted + "  " + centring);
  }
  return lines;
}

}  // namespace mirlix
