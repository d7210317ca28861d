/*
 * Shows the console's open and save dialogs with Qt's QFileDialog, set up from a FileDialogRecord.
 * Run configures the dialog from the record's flags and optional texts, shows it modally, and on
 * acceptance encodes the chosen files, with NUL separators, into the record's file buffer.
 * NameFilters turns the record's filter string of NUL-separated pairs into Qt filter strings.
 */
#include "adapters/qt/qt_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace brindlecot::qt {

namespace {

// Asks before replacing a file; the console's dialogs never set it.
constexpr std::uint32_t kOfnOverwritePrompt = 0x2;

// Picks accept and file modes in Configure; Open and Save are otherwise handled the same.
enum class Purpose { Open, Save };

QString QtText(const std::string& text) {
    return QString::fromStdString(text);
}

// The name the dialog starts with: the buffer's text before its first NUL.
QString InitialName(const std::string& buffer) {
    return QtText(buffer.substr(0, buffer.find('\0')));
}

// Title, filters, folder and default suffix are set only when the record holds them; otherwise
// Qt's own defaults stay in place.
void Configure(QFileDialog& dialog, const FileDialogRecord& record, Purpose purpose) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool several = (record.flags & kOfnAllowMultiSelect) != 0;
    if (purpose == Purpose::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // The multi-select flag matters only for opening; saving always picks one name, which need
        // not exist yet.
        dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is switched off unless the record's flags ask for it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         (record.flags & kOfnOverwritePrompt) == 0);
    }
    if (record.filter) {
        dialog.setNameFilters(NameFilters(*record.filter));
    }
    if (record.title) {
        dialog.setWindowTitle(QtText(*record.title));
    }
    if (record.initialDirectory) {
        dialog.setDirectory(QtText(*record.initialDirectory));
    }
    if (record.defaultExtension) {
        dialog.setDefaultSuffix(QtText(*record.defaultExtension));
    }
    if (const QString name = InitialName(record.file); !name.isEmpty()) {
        dialog.selectFile(name);
    }
}

// Called only with a non-empty list. With several allowed and two files chosen, "/home/u/a.txt"
// and "/home/u/b.txt", the answer is "/home/u\0a.txt\0b.txt\0\0". The folder is taken from the
// first file only.
std::string Answer(const QStringList& files, std::uint32_t flags) {
    if ((flags & kOfnAllowMultiSelect) == 0) {
        return files.front().toStdString() + '\0';
    }
    if (files.size() == 1) {
        // A single file where several were allowed gets its full path and two NULs, without a
        // separate folder part.
        return files.front().toStdString() + std::string(2, '\0');
    }
    std::string answer = QFileInfo(files.front()).absolutePath().toStdString() + '\0';
    for (const QString& file : files) {
        answer += QFileInfo(file).fileName().toStdString() + '\0';
    }
    return answer + '\0';
}

void Run(FileDialogRecord& record, Purpose purpose) {
    // The owner handle is taken as the parent widget, so the dialog is modal over it.
    QFileDialog dialog(reinterpret_cast<QWidget*>(record.owner));
    Configure(dialog, record, purpose);
    // On a cancel, the file buffer is left exactly as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::string answer = Answer(dialog.selectedFiles(), record.flags);
    // Only the buffer's first min(answer, buffer) characters are replaced. A 10-byte answer in a
    // 260-byte buffer leaves the last 250 bytes after it, while a 300-byte answer replaces all of
    // a 260-byte buffer and the buffer grows to 300.
    record.file.replace(0, std::min(answer.size(), record.file.size()), answer);
}

} // namespace

void QtFileDialogPort::RunOpen(FileDialogRecord& record) {
    Run(record, Purpose::Open);
}

void QtFileDialogPort::RunSave(FileDialogRecord& record) {
    Run(record, Purpose::Save);
}

QStringList NameFilters(const std::string& filter) {
    // "Text\0*.txt;*.ini\0All\0*.*\0\0" splits into "Text", "*.txt;*.ini", "All", "*.*", "" and
    // "". This yields "Text (*.txt *.ini)" and "All (*)", and the loop stops at the first empty
    // text.
    const QStringList texts = QtText(filter).split(QChar(u'\0'));
    QStringList filters;
    // A description left without a pattern at the end is dropped.
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
        if (texts[i].isEmpty() || texts[i + 1].isEmpty()) {
            break; // an empty text ends the list, as two NULs in a row
        }
        QStringList patterns = texts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern =
                pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed();
        }
        filters.append(texts[i] + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

} // namespace brindlecot::qt
