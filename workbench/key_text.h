#pragma once
// Keys and texts between Qt and the machine, whose characters are Latin-1
// bytes.

#include <QString>
#include <QStringList>
#include <string>

class QKeyEvent;

namespace tarn {

// The Latin-1 codes a key press types: its text, or for Ctrl with a letter
// the control code (Ctrl+C gives 3) when the platform sends no text.
std::string KeyCodes(const QKeyEvent& event);
bool IsEnterKey(const QKeyEvent& event);

// Latin-1 bytes of a text, at most `limit` of them; characters outside
// Latin-1 become "?".
std::string LatinText(const QString& text, size_t limit = std::string::npos);
inline QString FromLatin(const std::string& text) {
    return QString::fromLatin1(text);
}

// The column titles of the code table, which the operator window shares.
QStringList CodeTableTitles();

}  // namespace tarn
