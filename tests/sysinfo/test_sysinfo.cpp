/*
 * Tests the lookup and launch of the system information tool without touching a real registry or
 * starting a real program, except where a test says so. FakeRegistry and FakeStarter install
 * themselves on construction and put the former object back on destruction, so a test creates them
 * before calling GetKeyValue or StartSysInfo. Afterwards it compares their logs, and those of the
 * message boxes, with what its data row expects. The last tests use real temporary files for
 * isOrdinaryFile and the real starter.
 */
#include "dialogs/sysinfo.h"
#include "platform/programstarter.h"
#include "platform/registry.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <optional>

namespace {
const QString kPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// A value as raw bytes with its type, so that rows can hold text without a closing NUL, several
// NULs or no bytes at all.
struct Value {
    std::int32_t type;
    QByteArray data;
};

// Adds the closing NUL that registry text usually carries; "x" becomes two bytes.
Value text(const QByteArray& s) { return {Reg::REG_SZ, s + '\0'}; }

// A registry of keys under HKEY_LOCAL_MACHINE holding values; logs every call.
class FakeRegistry final : public Registry {
public:
    FakeRegistry() : m_previous(setRegistry(this)) {}
    ~FakeRegistry() override { setRegistry(m_previous); }

    QHash<QString, QHash<QString, Value>> keys;
    QStringList opened;            // every key asked for, in order
    QList<std::uint32_t> access;   // the mask of each request
    // A handle left here after a call means that the code under test did not close it.
    QList<Reg::HKey> open;         // handles not yet closed
    int closes = 0;

    std::int32_t openKey(Reg::HKey root, const QString& subKey, std::uint32_t mask, Reg::HKey& key) override
    {
        opened.append(subKey);
        access.append(mask);
        // A key counts as existing once it has an entry in keys, even one without values; on
        // failure the caller's handle is left unwritten.
        if (root != Reg::HKEY_LOCAL_MACHINE || !keys.contains(subKey))
            return Reg::ERROR_FILE_NOT_FOUND;
        // Handles count up from 100 and are not reused, so a closed one cannot pass for a later
        // one.
        key = m_next++;
        m_names.insert(key, subKey);
        open.append(key);
        return Reg::ERROR_SUCCESS;
    }

    std::int32_t queryValue(Reg::HKey key, const QString& valueName, std::int32_t& type, QByteArray& buffer,
                            std::uint32_t& size) override
    {
        // Refuses a handle that was closed or never given out, which exposes a query made after
        // the close.
        if (!open.contains(key))
            return Reg::ERROR_ACCESS_DENIED;
        const auto& values = keys[m_names.value(key)];
        if (!values.contains(valueName))
            return Reg::ERROR_FILE_NOT_FOUND;
        const Value& v = values[valueName];
        // size is the room on entry and the needed or copied length on return. With room for 1024
        // bytes, a value of 1025 yields ERROR_MORE_DATA, size becomes 1025 and the buffer stays as
        // it was.
        if (v.data.size() > qsizetype(size) || v.data.size() > buffer.size()) {
            size = std::uint32_t(v.data.size());
            return Reg::ERROR_MORE_DATA;
        }
        type = v.type;
        // Overwrites the first bytes and keeps the buffer's length, so the caller has to cut it
        // down to size itself.
        buffer.replace(0, v.data.size(), v.data);
        size = std::uint32_t(v.data.size());
        return Reg::ERROR_SUCCESS;
    }

    std::int32_t closeKey(Reg::HKey key) override
    {
        // Counted even for an unknown handle, so closing one twice shows up as a count that is too
        // high.
        ++closes;
        open.removeOne(key);
        return Reg::ERROR_SUCCESS;
    }

private:
    Registry* m_previous;
    Reg::HKey m_next = 100;
    QHash<Reg::HKey, QString> m_names;
};

// Records every start; like the real starter, an empty path cannot be started.
class FakeStarter final : public ProgramStarter {
public:
    FakeStarter() : m_previous(setProgramStarter(this)) {}
    ~FakeStarter() override { setProgramStarter(m_previous); }
    bool start(const QString& program) override
    {
        // Logged before the outcome is decided, so refused and empty paths appear in the list too.
        attempts.append(program);
        return !program.isEmpty() && succeed;
    }
    QStringList attempts;
    bool succeed = true;

private:
    ProgramStarter* m_previous;
};
} // namespace

// Lets QTest store an optional Value in a data column and fetch it again.
Q_DECLARE_METATYPE(std::optional<Value>)

class TestSysInfo : public QObject {
    Q_OBJECT
private slots:
    // QTest calls the function ending in _data first and then runs the test of the same name once
    // for each row it added.
    void getKeyValue_data();
    void getKeyValue();
    void emptyValueIsAnError();
    void keyIsOpenedForReadingOnly();

    void launch_data();
    void launch();
    void noRegistryOnThisPlatform();

    void ordinaryFile_data();
    void ordinaryFile();
    void realStarterRefusesWhatItCannotRun();
};

void TestSysInfo::getKeyValue_data()
{
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data"); // empty with type 0: no such value
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("value");

    const QByteArray tool("C:\\Program Files\\Tools\\MSINFO32.EXE");
    QTest::newRow("text with its NUL") << true << Reg::REG_SZ << tool + '\0' << int(kTrue) << QString::fromLatin1(tool);
    QTest::newRow("text without NUL keeps all") << true << Reg::REG_SZ << QByteArray("abc") << int(kTrue) << "abc";
    // Four bytes go in and three characters come out: a, b and one NUL. The closing NUL is cut
    // only once.
    QTest::newRow("one NUL goes, the next stays") << true << Reg::REG_SZ << QByteArray("ab\0\0", 4) << int(kTrue)
                                                  << QString::fromLatin1("ab\0", 3);
    // Success with an empty text; a value of no bytes at all is a different case, tested in
    // emptyValueIsAnError.
    QTest::newRow("a single NUL") << true << Reg::REG_SZ << QByteArray(1, '\0') << int(kTrue) << "";
    // Numbers are stored with the lowest byte first: 0x01 + 0x02 x 256 = 513, returned as decimal
    // text.
    QTest::newRow("number") << true << Reg::REG_DWORD << QByteArray("\x01\x02\x00\x00", 4) << int(kTrue) << "513";
    QTest::newRow("number with every byte") << true << Reg::REG_DWORD << QByteArray("\x78\x56\x34\x12", 4) << int(kTrue)
                                            << "305419896";
    // Must be read as unsigned; a signed reading would give -1.
    QTest::newRow("largest number") << true << Reg::REG_DWORD << QByteArray("\xff\xff\xff\xff", 4) << int(kTrue)
                                    << "4294967295";
    QTest::newRow("zero") << true << Reg::REG_DWORD << QByteArray(4, '\0') << int(kTrue) << "0";
    // A type that is neither text nor number still reports kTrue, but the caller's string is not
    // touched. The launch row with an empty path shows what follows from that.
    QTest::newRow("other type leaves the text") << true << Reg::REG_EXPAND_SZ << QByteArray("%WINDIR%\0", 9)
                                                << int(kTrue) << "as passed in";
    QTest::newRow("exactly 1024 bytes") << true << Reg::REG_SZ << QByteArray(1024, 'x') << int(kTrue)
                                        << QString(1024, u'x');
    // One byte over the limit is treated like a missing value: kFalse, and the caller's text is
    // emptied rather than left alone.
    QTest::newRow("1025 bytes count as missing") << true << Reg::REG_SZ << QByteArray(1025, 'x') << int(kFalse) << "";
    QTest::newRow("no such value") << true << 0 << QByteArray() << int(kFalse) << "";
    QTest::newRow("no such key") << false << 0 << QByteArray() << int(kFalse) << "";
}

void TestSysInfo::getKeyValue()
{
    QFETCH(bool, keyExists);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    FakeRegistry reg;
    if (keyExists) {
        // Indexing creates the key without values, which separates "no such value" from "no such
        // key".
        reg.keys[kPathKey];
        if (type != 0)
            reg.keys[kPathKey].insert(QStringLiteral("PATH"), Value{type, data});
    }
    // A recognisable starting text, so a row can tell a string that was emptied from one that was
    // never written.
    QString value = QStringLiteral("as passed in");
    const Flag result = GetKeyValue(Reg::HKEY_LOCAL_MACHINE, kPathKey, QStringLiteral("PATH"), value);
    QTEST(int(result), "result");
    QTEST(value, "value");
    QVERIFY(reg.open.isEmpty()); // closed whenever it was opened
    // Exactly one close for a key that opened, and none for one that did not.
    QCOMPARE(reg.closes, keyExists ? 1 : 0);
}

void TestSysInfo::emptyValueIsAnError()
{
    FakeRegistry reg;
    reg.keys[kPathKey].insert(QStringLiteral("PATH"), Value{Reg::REG_SZ, QByteArray()});
    QString value;
    // Zero bytes of text raise an exception instead of returning kFalse; the checks below show
    // that the key is closed even on that way out.
    QVERIFY_THROWS_EXCEPTION(SysInfo::EmptyValue,
                             GetKeyValue(Reg::HKEY_LOCAL_MACHINE, kPathKey, QStringLiteral("PATH"), value));
    QVERIFY(reg.open.isEmpty());
    QCOMPARE(reg.closes, 1);
}

void TestSysInfo::keyIsOpenedForReadingOnly()
{
    FakeRegistry reg;
    reg.keys[kPathKey].insert(QStringLiteral("PATH"), text("x"));
    QString value;
    GetKeyValue(Reg::HKEY_LOCAL_MACHINE, kPathKey, QStringLiteral("PATH"), value);
    // Comparing the whole list also proves that the key was opened just once.
    QCOMPARE(reg.access, (QList<std::uint32_t>{Reg::KEY_READ}));
    QCOMPARE(Reg::KEY_READ, 0x20019u);
    QCOMPARE(reg.access[0] & (Reg::KEY_SET_VALUE | Reg::KEY_CREATE_SUB_KEY | Reg::KEY_CREATE_LINK), 0u);
}

// How a launch goes. The folder value, when given, names a fresh temporary folder; "tool" says
// what MSINFO32.EXE is in it.
void TestSysInfo::launch_data()
{
    QTest::addColumn<std::optional<Value>>("pathValue");
    QTest::addColumn<bool>("folderValue");
    QTest::addColumn<QString>("tool");     // "file", "folder" or "none"
    QTest::addColumn<bool>("starts");      // the starter accepts a non-empty path
    QTest::addColumn<QStringList>("started"); // "%tool" stands for the tool in the folder
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("message");

    const std::optional<Value> none;
    // The order matters: the key with the full path is asked first, and the folder key only when
    // that gave nothing.
    const QStringList both{kPathKey, kFolderKey};
    const QStringList first{kPathKey};
    QTest::newRow("path found: started, folder never read")
        << std::optional<Value>(text("C:\\Tools\\MSINFO32.EXE")) << true << "file" << true
        << QStringList{"C:\\Tools\\MSINFO32.EXE"} << first << false;
    // The folder value supplies only the folder; the file name MSINFO32.EXE is added to it, and
    // the result must exist before it is started.
    QTest::newRow("path missing, tool in folder")
        << none << true << "file" << true << QStringList{"%tool"} << both << false;
    QTest::newRow("path missing, folder without the tool")
        << none << true << "none" << true << QStringList{} << both << true;
    // A folder bearing the tool's name does not count as the tool, so nothing is started and the
    // message appears.
    QTest::newRow("path missing, the tool is a folder")
        << none << true << "folder" << true << QStringList{} << both << true;
    QTest::newRow("both missing") << none << false << "none" << true << QStringList{} << both << true;
    QTest::newRow("path over 1024 bytes counts as missing")
        << std::optional<Value>(Value{Reg::REG_SZ, QByteArray(1025, 'x')}) << true << "file" << true
        << QStringList{"%tool"} << both << false;
    // The lookup succeeds but leaves the path empty, so one start is attempted with "" and fails;
    // a successful lookup rules out the folder even then.
    QTest::newRow("path of another type: empty path fails, folder not tried")
        << std::optional<Value>(Value{Reg::REG_EXPAND_SZ, QByteArray("%SystemRoot%\\x.exe\0", 19)}) << true << "file"
        << true << QStringList{""} << first << true;
    // Unlike a missing value, an empty one ends the launch: no start is tried and the folder key
    // is never opened.
    QTest::newRow("path with no data: message at once")
        << std::optional<Value>(Value{Reg::REG_SZ, QByteArray()}) << true << "file" << true << QStringList{} << first
        << true;
    // A failed start is final as well; the folder is not used as a second chance although the tool
    // is there.
    QTest::newRow("path found but the program cannot start")
        << std::optional<Value>(text("C:\\Gone\\MSINFO32.EXE")) << true << "file" << false
        << QStringList{"C:\\Gone\\MSINFO32.EXE"} << first << true;
    QTest::newRow("tool in folder cannot start")
        << none << true << "file" << false << QStringList{"%tool"} << both << true;
}

void TestSysInfo::launch()
{
    QFETCH(std::optional<Value>, pathValue);
    QFETCH(bool, folderValue);
    QFETCH(QString, tool);
    QFETCH(bool, starts);
    QFETCH(QStringList, started);
    QFETCH(QStringList, opened);
    QFETCH(bool, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The registry holds the folder as the system writes paths: with backslashes on Windows.
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString toolPath = QDir::toNativeSeparators(QDir(dir.path()).filePath(QStringLiteral("MSINFO32.EXE")));
    if (tool == QLatin1String("file")) {
        QFile f(toolPath);
        // An empty file is enough, since the fake starter never runs it.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (tool == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("MSINFO32.EXE")));
    }

    FakeRegistry reg;
    FakeStarter starter;
    starter.succeed = starts;
    ScriptedMessageBoxes boxes;
    // Both keys exist; only the values differ.
    reg.keys[kPathKey];
    // Creating both keys makes sure that a missing value, not a missing key, is what sends the
    // search onwards.
    reg.keys[kFolderKey];
    if (pathValue)
        reg.keys[kPathKey].insert(QStringLiteral("PATH"), *pathValue);
    if (folderValue)
        reg.keys[kFolderKey].insert(QStringLiteral("MSINFO"), text(folder.toLocal8Bit()));

    StartSysInfo(nullptr);

    // The temporary folder's name is known only now, so the placeholder is filled in here.
    started.replaceInStrings(QStringLiteral("%tool"), toolPath);
    QCOMPARE(starter.attempts, started);
    QCOMPARE(reg.opened, opened);
    QVERIFY(reg.open.isEmpty());
    for (std::uint32_t mask : reg.access)
        QCOMPARE(mask, Reg::KEY_READ);
    // At most one box per launch, whichever step failed.
    QCOMPARE(boxes.shown.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(boxes.shown[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Pastrel"));
        QCOMPARE(boxes.shown[0].icon, Msg::Icon::None);
        QCOMPARE(boxes.shown[0].buttons, Msg::Buttons::Ok);
    }
}

// No FakeRegistry here: StartSysInfo meets the registry installed by default, and the message must
// appear without any start being tried.
void TestSysInfo::noRegistryOnThisPlatform()
{
    FakeStarter starter;
    ScriptedMessageBoxes boxes;
    StartSysInfo(nullptr);
    QVERIFY(starter.attempts.isEmpty());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
}

void TestSysInfo::ordinaryFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ordinary");
    QTest::newRow("file") << "MSINFO32.EXE" << "file" << true;
    // The leading dot is what hides the file; it exists, yet it must not count as ordinary.
    QTest::newRow("hidden file") << ".MSINFO32.EXE" << "file" << false;
    QTest::newRow("folder") << "MSINFO32.EXE" << "folder" << false;
    QTest::newRow("missing") << "MSINFO32.EXE" << "none" << false;
    QTest::newRow("empty path") << "" << "none" << false;
}

void TestSysInfo::ordinaryFile()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty name stays an empty path; joined to the folder it would name the folder itself and
    // test something else.
    const QString path = name.isEmpty() ? QString() : QDir(dir.path()).filePath(name);
    if (kind == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    }
    QTEST(isOrdinaryFile(path), "ordinary");
}

void TestSysInfo::realStarterRefusesWhatItCannotRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString plain = QDir(dir.path()).filePath(QStringLiteral("MSINFO32.EXE"));
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly)); // an ordinary file that is no program
    // Closed first, so that a file still open for writing cannot be the reason for the refusal.
    f.close();
    QVERIFY(!programStarter().start(QString()));
    QVERIFY(!programStarter().start(QDir(dir.path()).filePath(QStringLiteral("missing"))));
    QVERIFY(!programStarter().start(plain));
    // Passed as the program, not to a shell: a command line names no program.
    QVERIFY(!programStarter().start(QStringLiteral("true; touch ") + QDir(dir.path()).filePath(QStringLiteral("x"))));
    // A shell would have run the touch and left x behind.
    QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral("x"))));
}

QTEST_MAIN(TestSysInfo)
#include "test_sysinfo.moc"
