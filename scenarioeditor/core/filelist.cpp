/*
 * Lists a folder's regular files whose names match a wildcard mask, sorted case-blind. For any
 * mask but the all-files one, each name is annotated with the scenario marker and the start of its
 * comment file. Those comment files are found through one FolderIndex. ChosenPath and TypedPath
 * turn a list selection or a typed name back into a path under the folder. Case folding and
 * matching handle ASCII letters only.
 */
#include "scenarioeditor/core/filelist.h"

#include <algorithm>
#include <filesystem>

#include "gamefile/fileio.h"
#include "qttext/cp1252text.h"
#include "qttext/tabletext.h"
#include "scenarioeditor/core/commentfile.h"

namespace qrl::scen {

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
  return upper;
}

// Names equal apart from case fall back to byte order, so "A.DAT" sorts before "a.dat" and the
// order stays fixed.
bool CaseBlindLess(const std::string& a, const std::string& b) {
  const std::string ua = UpperCase(a), ub = UpperCase(b);
  return ua != ub ? ua < ub : a < b;
}

// Wildcard match without recursion: the last "*" seen is the only point to
// return to, which keeps the work linear per mask position.
bool WildcardMatch(std::string_view mask, std::string_view name) {
  // starMask is npos until a "*" is seen; starName is the name position that the last "*" has been
  // tried to cover up to.
  size_t m = 0, n = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // "?" matches any one character. For mask "S*.DAT" and name "scen.dat", "S" matches "s", "*"
    // is recorded, and the mismatches at "c", "e" and "n" each let the star take one more
    // character until ".DAT" matches ".dat".
    if (m < mask.size() && (mask[m] == '?' || AsciiUpper(mask[m]) == AsciiUpper(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      // Backtrack: the last "*" swallows one more name character, and the mask is retried just
      // after it.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// C0 controls, DEL and the C1 range 0x80 to 0x9F.
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
  // The all-files mask accepts every name without wildcard matching.
  return mask == AllFilesMask || WildcardMatch(mask, name);
}

std::vector<std::string> ListMatchingFiles(const std::string& folder, std::string_view mask) {
  std::vector<std::string> names;
  std::error_code ec;
  // An empty folder lists the current directory.
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  // An error opening or advancing the iterator ends the listing with the names gathered so far; no
  // exception escapes.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // An entry whose type cannot be read counts as not regular and is skipped.
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (MaskMatches(mask, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), CaseBlindLess);
  return names;
}

bool IsScenarioName(std::string_view name) {
  const std::string upper = UpperCase(name);
  const bool scenarioStart = upper.starts_with("SAVE") || upper.starts_with("SCEN");
  const size_t dot = upper.rfind('.');
  // rfind takes the last dot and the whole tail must be ".DAT", so "SCEN1.TMP.DAT" qualifies and
  // "SAVE.DAT.BAK" does not.
  return scenarioStart && dot != std::string::npos && upper.substr(dot) == ".DAT";
}

QString ListedComment(std::span<const uint8_t> commentFile) {
  // At most MaxListedCommentBytes are shown, cut further at the first zero byte.
  const auto limit = commentFile.first(std::min(commentFile.size(), MaxListedCommentBytes));
  const auto end = std::find(limit.begin(), limit.end(), uint8_t(0));
  QString text = FromCp1252(std::string_view(reinterpret_cast<const char*>(limit.data()), size_t(end - limit.begin())));
  for (QChar& c : text)
    if (IsControl(c.unicode())) c = QLatin1Char(' ');
  return text;
}

QString AnnotatedItemText(std::string_view name, const std::optional<std::vector<uint8_t>>& commentFile) {
  QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
  if (IsScenarioName(name)) text += QLatin1String(ScenarioMarker.data(), qsizetype(ScenarioMarker.size()));
  if (commentFile) text += ListedComment(*commentFile);
  return text;
}

std::vector<FileListItem> ListFolder(const std::string& folder, std::string_view mask) {
  std::vector<FileListItem> items;
  // One reading of the folder serves every comment lookup of the listing.
  const FolderIndex index(folder);
  for (std::string& name : ListMatchingFiles(folder, mask)) {
    QString text;
    // With the all-files mask, names are shown bare, with no marker and no comment lookup.
    if (mask == AllFilesMask) {
      text = QString::fromStdString(name);
    } else {
      auto comment = ReadFileStart(index.Find(CommentFileName(name)), MaxListedCommentBytes);
      text = AnnotatedItemText(name, comment);
    }
    items.push_back({std::move(name), std::move(text)});
  }
  return items;
}

std::optional<std::string> ChosenPath(const std::string& folder, const std::vector<FileListItem>& items,
                                      int selected) {
  if (selected < 0 || size_t(selected) >= items.size()) return std::nullopt;
  std::string path = folder;
  // A slash is added only to a non-empty folder that lacks one; an empty folder gives the bare
  // file name.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + items[size_t(selected)].FileName;
}

QString CutTypedName(const QString& text) {
  constexpr qsizetype ExtensionLength = 3;
  const qsizetype dot = text.indexOf(u'.');
  if (dot < 0) return QString();
  // Keeps at most three characters after the first dot: "scen01.datx notes" gives "scen01.dat".
  // Text without a dot gives an empty name.
  return text.left(dot + 1 + ExtensionLength);
}

std::string TypedPath(const std::string& folder, const std::string& name) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // An empty name gives the folder prefix alone.
  if (name.empty()) return prefix;
  return FindFileCaseBlind(prefix, name);
}

}  // namespace qrl::scen
