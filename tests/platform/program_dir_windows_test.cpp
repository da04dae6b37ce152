// Which folders are the user's own on Windows, from their owners and access lists, and where
// an installed program's files go instead.
#include "platform/program_dir.h"
#include "platform/user_dirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <aclapi.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <windows.h>

using namespace zanto::platform;

namespace {

// Lets everybody write `path` as well (or, with `inheritOnly`, only what is made in it).
bool GrantEveryoneWrite(const QString& path, bool inheritOnly = false) {
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // `dacl` points into the memory of `descriptor`, so the descriptor has to live until the new
    // list has been built from it.
    if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    wchar_t everyone[] = L"EVERYONE";
    EXPLICIT_ACCESSW access{};
    // FILE_DELETE_CHILD on a folder lets its holder remove entries whatever their own access lists
    // say, which is how a file or folder inside can be replaced without rights on it.
    access.grfAccessPermissions = FILE_GENERIC_WRITE | DELETE | FILE_DELETE_CHILD;
    access.grfAccessMode = GRANT_ACCESS;
    // INHERIT_ONLY keeps the entry from applying to the folder itself. NO_INHERITANCE does the
    // opposite: it applies to the folder and is not passed on, so what lies inside keeps its own
    // access list.
    access.grfInheritance = inheritOnly ? (SUB_CONTAINERS_AND_OBJECTS_INHERIT | INHERIT_ONLY) : NO_INHERITANCE;
    BuildTrusteeWithNameW(&access.Trustee, everyone);
    PACL changed = nullptr;
    // Merges the entry into a new list, leaving the existing entries in force, and writes it back
    // only if the merge succeeded. After a failed merge `changed` is still null, which LocalFree
    // accepts.
    const bool ok = SetEntriesInAclW(1, &access, dacl, &changed) == ERROR_SUCCESS &&
                    SetNamedSecurityInfoW(const_cast<wchar_t*>(name.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, changed, nullptr) == ERROR_SUCCESS;
    LocalFree(changed);
    LocalFree(descriptor);
    return ok;
}

// Makes an empty file. A failed ASSERT here returns from this helper alone; the calling test goes
// on, marked as failed.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(ProgramDirWindows, AFolderIsTheUsersOwnUntilSomeoneElseMayWriteOrMoveIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath("own");
    const QString open = dir.filePath("open");
    ASSERT_TRUE(QDir().mkdir(own) && QDir().mkdir(open) && QDir().mkdir(open + "/inner"));
    Touch(own + "/ZantoCall.exe");
    Touch(open + "/ZantoCall.exe");
    // This grant is not inherited, so "inner" and the program file get no entry of their own.
    // Their refusal below has to come from looking at the folder above them.
    ASSERT_TRUE(GrantEveryoneWrite(open));
    // Only for what is made in it later: the folder itself stays the user's alone.
    const QString heirs = dir.filePath("heirs");
    ASSERT_TRUE(QDir().mkdir(heirs));
    ASSERT_TRUE(GrantEveryoneWrite(heirs, true));

    // The two answers differ by kind: a folder can be the user's own but is not a program, and a
    // program file can be trusted but is not a folder. A missing path is neither.
    const struct {
        QString path;
        bool own;
        bool trusted; // as a program file
        const char* what;
    } cases[] = {
        {own, true, false, "a folder of the user's"},
        {heirs, true, false, "rights only for what is made inside"},
        {open, false, false, "a folder everybody may write"},
        {open + "/inner", false, false, "a folder inside one that everybody may change"},
        {own + "/ZantoCall.exe", false, true, "a program file of the user's"},
        {open + "/ZantoCall.exe", false, false, "a program file others could replace"},
        {own + "/missing", false, false, "nothing there"},
    };
    for (const auto& c : cases) {
        const std::string path = c.path.toStdString();
        EXPECT_EQ(IsOwnProgramDir(path), c.own) << c.what;
        EXPECT_EQ(IsTrustedProgram(path), c.trusted) << c.what;
    }
}

TEST(ProgramDirWindows, InstalledProgramsFoldersAreNotTheUsers) {
    const char* programFiles = std::getenv("ProgramFiles");
    ASSERT_NE(programFiles, nullptr);
    // The process id keeps the folder apart from that of a test run going on at the same time.
    const QString folder = QDir::fromNativeSeparators(QString::fromLocal8Bit(programFiles)) + "/ZantoTest" +
                           QString::number(GetCurrentProcessId());
    if (!QDir().mkdir(folder))
        GTEST_SKIP() << "cannot make a folder under Program Files here";
    // Having made the folder itself does not make it the user's own, even for a process with the
    // rights to create it there.
    EXPECT_FALSE(IsOwnProgramDir(folder.toStdString()));
    QDir(folder).removeRecursively();
}

TEST(ProgramDirWindows, AnInstalledProgramsFilesGoToTheUsersApplicationData) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray appData = qgetenv("APPDATA");
    const QByteArray localAppData = qgetenv("LOCALAPPDATA");
    // Both variables point into the temporary folder, at two different names, so a mix-up of
    // configuration and data would show. Neither folder exists yet, and the answers do not depend
    // on that.
    qputenv("APPDATA", QDir::toNativeSeparators(dir.filePath("roaming")).toLocal8Bit());
    qputenv("LOCALAPPDATA", QDir::toNativeSeparators(dir.filePath("local")).toLocal8Bit());
    EXPECT_EQ(UserConfigDir(), dir.filePath("roaming/Zanto"));
    EXPECT_EQ(UserDataDir(), dir.filePath("local/Zanto"));
    // Without the session's variables: the known folders they stand for.
    for (const char* unusable : {"", "relative\\folder"}) {
        // Neither value can serve as a base: one is empty, and the other would change its meaning
        // with the working directory.
        qputenv("APPDATA", unusable);
        qputenv("LOCALAPPDATA", unusable);
        // Only the tail is compared, because the part before it depends on the account, and
        // without regard to case, as Windows paths are.
        EXPECT_TRUE(UserConfigDir().endsWith("/AppData/Roaming/Zanto", Qt::CaseInsensitive))
            << UserConfigDir().toStdString();
        EXPECT_TRUE(UserDataDir().endsWith("/AppData/Local/Zanto", Qt::CaseInsensitive)) << UserDataDir().toStdString();
        EXPECT_TRUE(QDir::isAbsolutePath(UserConfigDir()));
    }
    // Later tests in this process read the same environment. The checks since the first change are
    // EXPECTs, so a failing one still gets here.
    qputenv("APPDATA", appData);
    qputenv("LOCALAPPDATA", localAppData);
}
