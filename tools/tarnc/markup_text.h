#pragma once
// Texts of the reports written for other programs: UTF-8 throughout, with
// the quoting of XML, JSON and CSV.

#include <string>
#include <string_view>

namespace tarnc {

// Bytes in the encoding of a program file (UTF-8 or Latin-1) as UTF-8.
std::string Utf8Text(std::string_view bytes);

// Text for XML content and attribute values: & < > " ' as references, and
// the control characters XML does not allow as U+FFFD.
std::string XmlText(std::string_view bytes);

// A JSON string literal, quotes included.
std::string JsonString(std::string_view bytes);

// A CSV field: in quotes, with quotes doubled, when it holds a comma, a
// quote or a line end.
std::string CsvField(std::string_view bytes);

}  // namespace tarnc
