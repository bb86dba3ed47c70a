#include "scenarioeditor/ui/commentform.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "qttext/cp1252text.h"
#include "forms/naming.h"

namespace qrl::scenui {

namespace {
constexpr const char* Caption = "Comment";
constexpr int WindowWidth = 420, WindowHeight = 260;
}  // namespace

TCommentForm::TCommentForm(const scen::ScenarioDocument& doc) : QWidget(nullptr), FormBase(this), Doc(doc) {
  setWindowTitle(Caption);
  setAccessibleName(Caption);
  setObjectName("CommentForm");
  resize(WindowWidth, WindowHeight);
  CommentMemo = new QPlainTextEdit(this);
  forms::NameControl(CommentMemo, "CommentMemo");
  CommentMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  CommentMemo->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CommentMemo);
  ShowCommentText();
}

bool TCommentForm::eventFilter(QObject* watched, QEvent* event) {
  // As in the framework's memo, Tab types nothing: it goes on to the next
  // control, and where the memo is the only one it stays there.
  if (watched == CommentMemo && event->type() == QEvent::KeyPress) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      const bool back = key == Qt::Key_Backtab || keyEvent->modifiers().testFlag(Qt::ShiftModifier);
      focusNextPrevChild(!back);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TCommentForm::FormShow() { ShowCommentText(); }

void TCommentForm::FormActivate() {
  if (Doc.CommentReads != ShownCommentReads) ShowCommentText();
}

void TCommentForm::ShowCommentText() {
  SetMemoBytes(Doc.CommentText);
  ShownCommentReads = Doc.CommentReads;
}

void TCommentForm::ShowLoadedComment(const std::string& bytes) {
  SetMemoBytes(bytes);
  // The memo now shows something newer than every comment read so far.
  ShownCommentReads = Doc.CommentReads;
}

std::string TCommentForm::CommentBytes() const {
  return Doc.CommentReads != ShownCommentReads ? Doc.CommentText : MemoBytes();
}

std::string TCommentForm::MemoBytes() const {
  // The raw text keeps no-break spaces (the plain text turns them into
  // spaces) and separates lines with the paragraph separator.
  QString text = CommentMemo->document()->toRawText();
  if (text == ShownRawText) return ShownBytes;
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return ToCp1252(text);
}

void TCommentForm::SetMemoBytes(const std::string& bytes) {
  QString text = FromCp1252(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  CommentMemo->setPlainText(text);
  ShownBytes = bytes;
  ShownRawText = CommentMemo->document()->toRawText();
}

}  // namespace qrl::scenui
