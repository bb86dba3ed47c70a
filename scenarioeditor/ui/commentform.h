#pragma once
// "Comment": the comment of the loaded game in a fixed-pitch memo. The memo
// shows the document's CommentText when the window is shown, and on
// activation only when a load has read a new comment since: text typed or
// loaded from a comment file survives a visit to another window. The main
// window's "Save Comment File" writes what the window would show now.
#include <QString>
#include <QWidget>
#include <cstdint>

#include "forms/formbase.h"
#include "scenarioeditor/core/scenariodocument.h"

class QPlainTextEdit;

namespace qrl::scenui {

class TCommentForm : public QWidget, public forms::FormBase {
 public:
  // doc outlives the window.
  explicit TCommentForm(const scen::ScenarioDocument& doc);

  void FormShow() override;
  void FormActivate() override;

  // The memo's text as Windows-1252 bytes with CR LF line ends, and setting it
  // from such bytes. Until the user edits the memo, its bytes are exactly
  // those it was set from (a lone CR, a no-break space).
  std::string MemoBytes() const;
  void SetMemoBytes(const std::string& bytes);
  // What the window shows, or would show at its next activation: the comment
  // of a game loaded since it last showed one, else the memo's bytes.
  std::string CommentBytes() const;
  // Shows the text of a comment file in place of the game's comment, also
  // past the activation that follows: only a newer game's comment replaces it.
  void ShowLoadedComment(const std::string& bytes);

  QPlainTextEdit* CommentMemo;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCommentText();

  const scen::ScenarioDocument& Doc;
  uint32_t ShownCommentReads = 0;
  std::string ShownBytes;  // what the memo was last set from
  QString ShownRawText;    // the memo's text as that set it
};

}  // namespace qrl::scenui
