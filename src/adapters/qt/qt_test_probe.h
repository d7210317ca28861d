#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <memory>

class QLineEdit;

namespace brindlecot::qt {

// What tests of the whole program read back that X cannot show: each
// message box's title and text as it opens, and the command box's text and
// its selected text after each change. Off unless the environment variable
// BRINDLECOT_PROBE names a file; then one line per event is appended to that
// file:
//
//   message<TAB>title<TAB>text
//   box<TAB>text
//   selection<TAB>selected text
//   applications<TAB>how many the desktop listed, after each gathering
//
// with backslash, tab and line feed in a field written as \\, \t and \n. It
// only writes; nothing the program does depends on it.
class QtTestProbe final : public QObject {
public:
    // The probe the environment asks for, or none.
    static std::unique_ptr<QtTestProbe> FromEnvironment();

    // Reports the text and the selection of `box` after each change.
    void WatchCommandBox(const QLineEdit& box);
    // Reports a list of installed applications handed to the console.
    void ApplicationsListed(std::size_t count) const;

protected:
    // Sees every object's events once installed on the application.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QtTestProbe(QString path) : path_(std::move(path)) {}
    void Write(std::initializer_list<QString> fields) const;

    QString path_;
};

} // namespace brindlecot::qt
