/*
 * Registers file types with a Linux desktop by writing an icon, a shared-MIME package and a
 * desktop entry under a data folder. RegisterFileTypes builds the two texts with MimePackage,
 * DesktopEntry and DesktopExecValue, hands them to WriteIfDifferent, and runs a cache refresher
 * only for a text that was written anew. MimeTypeForClass supplies the type name to both texts,
 * which is what ties a file name pattern to the program.
 */
#include "platform/file_associations.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/files.h"
#include "platform/paths.h"

extern char** environ;

namespace {

// Stops reading at 1 MiB. A file that cannot be opened reads as empty, so the caller tests for
// existence first.
std::string ReadSmallFile(const std::string& path) {
  std::string content;
  if (FileHandle file = OpenFile(path, "rb")) {
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file.get())) > 0 && content.size() < (1u << 20))
      content.append(buffer, got);
  }
  return content;
}

// Returns 1 when the file was written, 0 when it already held `content`, -1 on failure.
int WriteIfDifferent(const std::string& path, const std::string& content) {
  if (PathExists(path) && ReadSmallFile(path) == content) return 0;
  if (!MakeFolders(std::string(FolderOf(path)))) return -1;
  // The old file is replaced only on Commit, so a failed write leaves the previous registration in
  // place.
  AtomicFileWriter writer(path);
  return writer.Write(content.data(), content.size()) && writer.Commit() ? 1 : -1;
}

// Works on one input character at a time, so the ampersand of an inserted entity is not escaped
// again.
std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Refreshes a desktop database cache; the tools are optional, so a missing one is no failure.
void RunRefresher(const char* tool, const std::string& folder) {
  pid_t child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(tool), const_cast<char*>(folder.c_str()), nullptr};
  if (posix_spawnp(&child, tool, &actions, nullptr, argv, environ) == 0) {
    int status;
    // Collects the child so that no zombie is left, and waits again when a signal interrupts; the
    // tool's exit status is ignored.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

std::string XdgDataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && IsAbsolutePath(data)) return data;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return JoinPath(home, ".local/share");
}

std::string MimeTypeForClass(const std::string& className) {
  std::string name;
  // A name without a dot is kept whole, because find then gives npos. The unsigned cast matters
  // for bytes above 127, which tolower must not receive as negative values.
  for (char c : className.substr(0, className.find('.')))
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "application/x-" + name;
}

std::string DesktopExecValue(const std::string& executable) {
  // Quoting rule first ("\"`$\\" escaped inside double quotes, '%' doubled), then the string-value escapes.
  std::string quoted = "\"";
  for (char c : executable) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A single percent sign would start a field code such as %f.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  // A reader undoes these escapes before the quoting, so each backslash added above is doubled
  // here: /opt/a$b ends as "/opt/a\\$b" %f.
  for (char c : quoted) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\r':
        value += "\\r";
        break;
      case '\t':
        value += "\\t";
        break;
      default:
        value += c;
    }
  }
  // The field code stays outside the quotes, since it may not be used inside a quoted argument.
  return value + " %f";
}

std::string MimePackage(const std::vector<FileTypeAssociation>& types) {
  std::string mime =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const FileTypeAssociation& type : types) {
    mime += "  <mime-type type=\"" + MimeTypeForClass(type.className) + "\">\n    <comment>" +
            EscapeXml(type.description) + "</comment>\n    <glob pattern=\"*" + EscapeXml(type.extension) +
            "\"/>\n  </mime-type>\n";
  }
  return mime + "</mime-info>\n";
}

std::string DesktopEntry(const std::vector<FileTypeAssociation>& types, const std::string& execValue) {
  std::string mimeList;
  // Every item carries its own semicolon, the last one too, as desktop entry lists expect.
  for (const FileTypeAssociation& type : types) mimeList += MimeTypeForClass(type.className) + ";";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Vantrel\n"
         "Comment=Multitrack audio recorder and editor\n"
         "Exec=" +
         execValue +
         "\n"
         "Icon=vantrel\n"
         "MimeType=" +
         mimeList +
         "\n"
         "Terminal=false\n"
         "Categories=AudioVideo;Audio;Recorder;\n";
}

bool InstalledWithDesktopEntry(const std::string& executable) {
  // /usr/bin/vantrel gives the prefix /usr, so the entry looked for is
  // /usr/share/applications/vantrel.desktop.
  const std::string_view prefix = FolderOf(FolderOf(executable));
  return !prefix.empty() && PathExists(JoinPath(prefix, "share/applications/vantrel.desktop"));
}

bool RegisterFileTypes(const std::vector<FileTypeAssociation>& types, const std::string& executable,
                       const std::string& dataHome, std::span<const uint8_t> iconPng) {
  if (dataHome.empty() || executable.empty()) return false;
  const std::string mimeFolder = JoinPath(dataHome, "mime");
  const std::string applications = JoinPath(dataHome, "applications");
  // A missing icon counts as unchanged, not as a failure. All three writes are attempted even when
  // an earlier one fails.
  const int iconWritten = iconPng.empty()
                              ? 0
                              : WriteIfDifferent(JoinPath(dataHome, "icons/hicolor/128x128/apps/vantrel.png"),
                                                 std::string(iconPng.begin(), iconPng.end()));
  const int mimeWritten = WriteIfDifferent(JoinPath(mimeFolder, "packages/vantrel.xml"), MimePackage(types));
  const int desktopWritten = WriteIfDifferent(JoinPath(applications, "vantrel.desktop"),
                                              DesktopEntry(types, DesktopExecValue(executable)));
  // The tool takes the mime folder itself, not the packages folder below it. A result of 0 or -1
  // leaves the cache alone, as there is nothing new to index.
  if (mimeWritten == 1) RunRefresher("update-mime-database", mimeFolder);
  if (desktopWritten == 1) RunRefresher("update-desktop-database", applications);
  return iconWritten >= 0 && mimeWritten >= 0 && desktopWritten >= 0;
}
