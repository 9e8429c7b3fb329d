#pragma once
// The fields of the three indexing dialogs as tables: caption and where the value lives. The
// dialogs build their rows from them and difral2-cli its options (the caption in lower case
// with hyphens: "A max" is --a-max), so a field has one caption and one default.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "indexing/dicvol.h"
#include "indexing/ito.h"
#include "indexing/treor.h"

namespace difral::indexing {

template <typename Params>
struct Field {
  std::string_view caption;
  std::function<std::string&(Params&)> text = {};   // a text box
  std::function<std::string&(Params&)> text2 = {};  // its second box (a range's maximum)
  std::function<bool&(Params&)> check = {};         // or a check box
  std::string_view tip = {};
  std::string_view option = {};  // the option's name where the caption makes none
};

// The option of a field: its own name, else the caption's.
template <typename Params>
std::string optionOf(const Field<Params>& field);

const std::vector<Field<DicvolParams>>& dicvolFields();
const std::vector<Field<ItoParams>>& itoFields();
const std::vector<Field<TreorParams>>& treorFields();

// The DICVOL error options, in the order of DicvolError.
inline constexpr std::string_view kDicvolErrorCaptions[] = {
    "Error: 0.03 deg. 2 theta", "Error for each line", "Const. error, 2 theta"};

// The TREOR90 base lines: caption and the set it edits.
struct BaseLineRow {
  std::string_view caption;
  std::function<BaseLine&(TreorParams&)> set;
};
const std::vector<BaseLineRow>& treorBaseLines();

// A caption as an option name: lower case, each run of other characters one hyphen.
std::string optionName(std::string_view caption);

template <typename Params>
std::string optionOf(const Field<Params>& field) {
  return field.option.empty() ? optionName(field.caption) : std::string(field.option);
}

// A base line as "H,K,L,S" and back; false for text that is not four whole numbers.
std::string baseLineText(const BaseLine& set);
bool parseBaseLine(std::string_view text, BaseLine& set);

}  // namespace difral::indexing
