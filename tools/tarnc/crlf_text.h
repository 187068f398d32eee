#pragma once
// Texts tarnc saves with the line ends of the workbench's files.

#include <string>
#include <string_view>

namespace tarnc {

// The text with CR LF line ends in place of LF, as the workbench saves its
// texts.
std::string WithCrLf(std::string_view text);

}  // namespace tarnc
