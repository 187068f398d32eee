/*
 * Shows help topics as HTML in a text browser. Load fills the topics or keeps the error text, and
 * ShowTopic displays whichever there is, so Load should run first. The Contents button and clicked
 * links come back to ShowTopic, which also records the context shown and brings the window to the
 * front.
 */
#include "workbench/help_viewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "workbench/help/help_links.h"
#include "workbench/key_text.h"
#include "workbench/window_placement.h"

namespace tarn {

namespace {

// A link to a topic is shown as "topic:N".
constexpr const char* TopicScheme = "topic";

QString TopicHtml(const help::HelpTopic& topic) {
    QString html = "<h3>" + FromLatin(topic.title).toHtmlEscaped() + "</h3>";
    for (const std::string& line : topic.lines) {
        const help::SplitResult split = help::SplitLinks(line);
        QString shown;
        for (const help::HelpPiece& piece : split.pieces) {
            const QString text = FromLatin(piece.text).toHtmlEscaped();
            // The text is filled in last, so that a "%1" standing in it is not taken for a
            // placeholder.
            shown += piece.link < 0 ? text
                                    : QString("<a href=\"%1:%2\">%3</a>")
                                          .arg(TopicScheme)
                                          .arg(piece.link)
                                          .arg(text);
        }
        // Pre-wrap keeps the runs of spaces that HTML would join, and the hard space gives an
        // empty line its height.
        html += "<div style=\"white-space: pre-wrap\">" + (shown.isEmpty() ? "&nbsp;" : shown) +
                "</div>";
    }
    return html;
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Tarn help");
    topicText = new QTextBrowser(this);
    // The browser would otherwise try to load "topic:N" as a document itself; anchorClicked is
    // still emitted.
    topicText->setOpenLinks(false);
    contentsButton = new QPushButton("Contents", this);
    connect(contentsButton, &QPushButton::clicked, this, [this] { ShowTopic(0); });
    connect(topicText, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == TopicScheme) ShowTopic(url.path().toInt());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(topicText);
    resize(520, 480);
}

std::string HelpViewer::Load(const std::filesystem::path& file) {
    help::HelpResult result = help::LoadHelpFile(file.string());
    error_ = result.error;
    // A failed load replaces the former topics with none, so ShowTopic then shows the error.
    file_ = std::move(result.file);
    current_ = -1;
    return error_;
}

void HelpViewer::ShowTopic(int context, const QString& mark) {
    const help::HelpTopic* topic = context ? file_.Find(context) : nullptr;
    if (!topic) topic = file_.Contents();
    if (topic) {
        topicText->setHtml(TopicHtml(*topic));
        // After a fallback this is the number of the contents page, not the context asked for.
        current_ = topic->context;
        // The new text leaves the cursor at its start, so the search covers the whole topic.
        if (!mark.isEmpty()) topicText->find(mark, QTextDocument::FindCaseSensitively);
    } else {
        topicText->setPlainText(error_.empty() ? QString("The help file has no topics.")
                                               : FromLatin(error_));
        current_ = -1;
    }
    ShowInFront(this, parentWidget(), Placement::CentredOver);
}

}  // namespace tarn
