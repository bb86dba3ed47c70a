/*
 * Runs the open and save dialogs, either as Qt's own widget dialog or, while a DialogScript lives,
 * from the script's answers. Whatever path comes back is turned into a Choice that holds both the
 * shown text and the file-system bytes. ChoiceOf keeps the offered folder bytes and the offered
 * name bytes wherever the returned path still matches them as shown, so a name that does not
 * decode survives the round trip. Take then stores both forms. DialogScripts stack through
 * ActiveScript, so the innermost living one answers.
 */
#include "forms/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "forms/messages.h"
#include "forms/pathtext.h"
#include "gamefile/fileio.h"

namespace qrl::forms {

namespace {

// The innermost living DialogScript. Each constructor pushes itself here and each destructor
// restores the one it replaced.
DialogScript* ActiveScript = nullptr;

const QString AllFilesPattern = QStringLiteral("*.*");

// With no "/", lastIndexOf gives -1, so the whole path is the name and FolderPart gives an empty
// folder.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString FolderPart(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

bool ExistsAt(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a failure as false instead of throwing. An empty path never
  // counts as existing.
  return !path.empty() && std::filesystem::exists(path, ec);
}

// One spelling of a folder, so that two spellings of it compare equal.
QString ComparableFolder(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

}  // namespace

bool AgreesToReplace(QWidget* parent, const QString& fileName) {
  return AskYesNo(parent, fileName + QStringLiteral(" already exists.\nDo you want to replace it?"),
                  QStringLiteral("Confirm Save As"));
}

QStringList QtNameFilters(const QString& filter) {
  QStringList result;
  QStringList parts = filter.split(u'|');
  // An empty part ("||") ends the list, as the system's dialog reads it.
  const qsizetype end = parts.indexOf(QString());
  // Example: "Maps|*.map; *.dat|All|*.*||x" is cut to four parts and gives "Maps (*.map *.dat)"
  // and "All (*)". An odd last description fails i + 1 < size and is dropped.
  if (end >= 0) parts.resize(end);
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& piece : parts[i + 1].split(u';')) {
      QString pattern = piece.trimmed();
      if (pattern.isEmpty()) continue;
      patterns << (pattern == AllFilesPattern ? QStringLiteral("*") : pattern);
    }
    // A pair whose patterns were all blank adds no filter.
    if (!patterns.isEmpty()) result << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return result;
}

QString WithDefaultExt(const QString& path, const QString& ext) {
  QString name = FileNamePart(path);
  // "a/b" with "dat" gives "a/b.dat", while "a/b.txt" and "a/" stay as they are.
  if (ext.isEmpty() || name.isEmpty() || name.contains(u'.')) return path;
  return path + u'.' + ext;
}

// The setters keep the text and byte forms in step, converting from whichever form was given.
void FileDialog::SetFileName(const QString& name) {
  FileNameText = name;
  FileNameByteText = PathBytes(name);
}

void FileDialog::SetFileNameBytes(const std::string& name) {
  FileNameByteText = name;
  FileNameText = PathText(name);
}

void FileDialog::SetInitialDir(const QString& folder) {
  InitialDirText = folder;
  InitialDirByteText = PathBytes(folder);
}

void FileDialog::SetInitialDirBytes(const std::string& folder) {
  InitialDirByteText = folder;
  InitialDirText = PathText(folder);
}

QString FileDialog::StartFolder() const {
  QString folder = FolderPart(FileNameText);
  return folder.isEmpty() ? InitialDirText : folder;
}

std::string FileDialog::StartFolderBytes() const {
  std::string folder = FolderOf(FileNameByteText);
  if (folder.empty()) folder = InitialDirByteText;
  std::error_code ec;
  // The folder is made absolute from the current folder and normalised, so ChoiceOf can join a
  // name straight onto it. If absolute() fails, the folder stays as given.
  const std::filesystem::path absolute = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
  if (!ec) folder = absolute.lexically_normal().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

FileDialog::Choice FileDialog::ChoiceOf(const QString& chosen) const {
  const QString folder = FolderPart(chosen);
  Choice choice{WithDefaultExt(chosen, DefaultExtText), {}};
  const QString name = FileNamePart(choice.Shown);
  // Both folders are compared in cleaned absolute spellings, so "/d/" and "/d/./" both count as
  // the offered folder.
  const bool offeredFolder = ComparableFolder(folder) == ComparableFolder(StartFolder());
  // Qt's dialog hands back a name offered without extension with the default
  // one appended: the offered bytes, then the extension.
  const QString offered = FileNamePart(FileNameText);
  const bool offeredName = name == offered || name == WithDefaultExt(offered, DefaultExtText);
  // Example: the offered name is "map1", the default extension is "dat", and the user confirms
  // "<start>/map1". Shown ends in "map1.dat" and name.mid(4) is ".dat", so Bytes is the start
  // folder bytes, then the offered name bytes, then ".dat". A renamed file or another folder is
  // converted from its text instead.
  choice.Bytes = (offeredFolder ? StartFolderBytes() : PathBytes(folder)) +
                 (offeredName ? FileNameOf(FileNameByteText) + PathBytes(name.mid(offered.size())) : PathBytes(name));
  return choice;
}

bool FileDialog::OnlyTheBytesExist(const Choice& choice) const {
  // When the shown name exists, Qt's dialog has already asked, so only this case needs a second
  // question.
  return !QFileInfo::exists(choice.Shown) && ExistsAt(choice.Bytes);
}

void FileDialog::Take(const Choice& choice) {
  FileNameText = choice.Shown;
  FileNameByteText = choice.Bytes;
}

bool FileDialog::Execute() { return DialogScript::Active() ? ExecuteScripted() : ExecuteShown(); }

bool FileDialog::ExecuteScripted() {
  DialogScript* script = DialogScript::Active();
  // The call is captured before the answer is taken, so the record shows the properties as the
  // caller set them.
  DialogCall call{Mode, TitleText, FilterText, DefaultExtText, FileNameText, InitialDirText};
  const QString* answer = script->TakeAnswer();
  // Both Cancel and running out of answers land here. The call is still recorded, and no property
  // changes.
  if (!answer) {
    script->Record(std::move(call));
    return false;
  }
  // A relative answer is read as a name typed into the dialog, so it is resolved against
  // StartFolder.
  const QString path = QDir::isAbsolutePath(*answer) ? *answer : QDir(StartFolder()).absoluteFilePath(*answer);
  const Choice choice = ChoiceOf(path);
  // The script counts as confirming an overwrite. The flag only records that a real dialog would
  // have asked.
  call.AskedOverwrite = AsksBeforeOverwrite() && (QFileInfo::exists(choice.Shown) || ExistsAt(choice.Bytes));
  script->Record(std::move(call));
  Take(choice);
  return true;
}

bool FileDialog::ExecuteShown() {
  QFileDialog dialog(Owner, TitleText, StartFolder());
  // Qt's own dialog behaves the same on every desktop; the appended pattern
  // lists of the filters stay hidden.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // Qt asks about the shown name only when this dialog asks before overwriting.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !AsksBeforeOverwrite());
  dialog.setAcceptMode(Mode == DialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(Mode == DialogKind::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters = QtNameFilters(FilterText);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(DefaultExtText);
  QString name = FileNamePart(FileNameText);
  if (!name.isEmpty()) dialog.selectFile(name);
  for (;;) {
    // Cancel or an empty selection returns false and leaves every property as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    const Choice choice = ChoiceOf(chosen.first());
    // Declining goes back to the dialog, as it does when Qt asks.
    if (AsksBeforeOverwrite() && OnlyTheBytesExist(choice) && !AgreesToReplace(&dialog, FileNamePart(choice.Shown))) continue;
    Take(choice);
    return true;
  }
}

// For ActiveScript to end at the right script, scripts must be destroyed in reverse order of
// construction.
DialogScript::DialogScript() : Previous(ActiveScript) { ActiveScript = this; }

DialogScript::~DialogScript() { ActiveScript = Previous; }

DialogScript* DialogScript::Active() { return ActiveScript; }

DialogScript& DialogScript::Choose(const QString& path) {
  Answers.push_back({false, path});
  return *this;
}

DialogScript& DialogScript::Cancel() {
  Answers.push_back({true, QString()});
  return *this;
}

const QString* DialogScript::TakeAnswer() {
  if (NextAnswer >= Answers.size()) return nullptr;
  const Answer& answer = Answers[NextAnswer++];
  // A consumed Cancel and an exhausted list both give nullptr, which ExecuteScripted treats as
  // cancelled.
  return answer.Cancel ? nullptr : &answer.Path;
}

}  // namespace qrl::forms
