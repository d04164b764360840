#pragma once

// Fake platform services for tests. Register them with FakeServices, which clears the
// registry when it goes out of scope.

#include <QDir>
#include <QRect>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/services.h"

namespace kelvoran::testing {

class FakeStandardFolders : public StandardFolders {
public:
    explicit FakeStandardFolders(std::optional<QString> support) : support_(std::move(support)) {}
    QCoro::Task<QString> applicationSupportDirectory() override
    {
        if (!support_)
            throw std::runtime_error("no support folder");
        // A copy: the coroutine's return would otherwise move the folder out of the fake,
        // and a second main screen would get an empty folder.
        co_return QString(*support_);
    }
    [[nodiscard]] QString temporaryDirectory() const override { return QDir::tempPath(); }

private:
    std::optional<QString> support_;
};

// Answers pickFile with the queued answers in order (none when the queue is empty).
class FakeFilePicker : public FilePicker {
public:
    std::deque<std::optional<QString>> answers;
    QList<QStringList> requests;
    QCoro::Task<std::optional<QString>> pickFile(QWidget*, QStringList extensions) override
    {
        requests.append(extensions);
        if (answers.empty())
            co_return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        co_return answer;
    }
};

class FakeShareSheet : public ShareSheet {
public:
    struct Call {
        QStringList paths;
        QString subject;
        QString text;
    };
    QList<Call> calls;
    bool fail = false;
    QCoro::Task<> shareFiles(QWidget*, QStringList paths, QString subject, QString text, QRect) override
    {
        if (fail)
            throw std::runtime_error("share failed");
        calls.append({paths, subject, text});
        co_return;
    }
};

class FakeAppInfo : public AppInfo {
public:
    QString versionText = QStringLiteral("1.2.3");
    QString build = QStringLiteral("45");
    [[nodiscard]] QString version() const override { return versionText; }
    [[nodiscard]] QString buildNumber() const override { return build; }
};

// Registers fakes for the duration of a test; the registry is emptied afterwards.
class FakeServices {
public:
    FakeServices() { ServiceRegistry::instance().clear(); }
    ~FakeServices() { ServiceRegistry::instance().clear(); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    template <class Interface, class Fake>
    Fake& add(std::shared_ptr<Fake> fake)
    {
        ServiceRegistry::instance().registerService<Interface>(fake);
        return *fake;
    }

    // The usual set: a support folder, a file picker, a share sheet and application info.
    FakeStandardFolders& folders(std::optional<QString> support)
    {
        return add<StandardFolders>(std::make_shared<FakeStandardFolders>(std::move(support)));
    }
    FakeFilePicker& filePicker() { return add<FilePicker>(std::make_shared<FakeFilePicker>()); }
    FakeShareSheet& shareSheet() { return add<ShareSheet>(std::make_shared<FakeShareSheet>()); }
    FakeAppInfo& appInfo() { return add<AppInfo>(std::make_shared<FakeAppInfo>()); }
};

} // namespace kelvoran::testing
