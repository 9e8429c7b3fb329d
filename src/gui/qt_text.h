#pragma once
// Our texts (UTF-8 bytes) as Qt strings.
#include <QString>
#include <string_view>

namespace difral::gui {

inline QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace difral::gui
