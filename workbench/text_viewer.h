#pragma once
// The text viewer for the listings of the ROM and of the run-time library.

#include <QWidget>
#include <filesystem>
#include <string>

class QPlainTextEdit;

namespace tarn {

class TextViewer : public QWidget {
    Q_OBJECT
  public:
    explicit TextViewer(QWidget* parent = nullptr);

    QPlainTextEdit* textArea;

    // Shows the file with the caption, in front; the error text of a file
    // that cannot be read (the viewer then stays as it was), empty otherwise.
    std::string ShowFile(const std::filesystem::path& file, const QString& caption);
};

}  // namespace tarn
