#include "dialogs/sysinfo.h"

#include "platform/messagebox.h"
#include "platform/programstarter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

namespace SysInfo {
QString ToolInFolder(const QString& folder)
{
    QString file = gSYSINFOEXE;
    file.replace(u'\\', QDir::separator());
    return folder + file;
}

QString unavailableText()
{
    return QCoreApplication::translate("SysInfo", "System Information Is Unavailable At This Time");
}
} // namespace SysInfo

namespace {
// Closes the key on every way out, the error for an empty value included.
class OpenKey {
public:
    explicit OpenKey(Reg::HKey key) : m_key(key) {}
    ~OpenKey() { registry().closeKey(m_key); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    Reg::HKey handle() const { return m_key; }

private:
    Reg::HKey m_key;
};

// The number of a REG_DWORD from its bytes, least significant first.
QString dwordText(const QByteArray& data)
{
    std::uint32_t value = 0;
    const qsizetype bytes = qMin<qsizetype>(data.size(), 4);
    for (qsizetype i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return QString::number(value);
}

// The text of a value in the system's code page, every character kept: Windows' conversion
// drops a NUL that ends its input, so NULs at the end are added back one by one (a NUL byte is
// the NUL character in every code page).
QString localText(const QByteArray& data)
{
    qsizetype end = data.size();
    while (end > 0 && data.at(end - 1) == '\0')
        --end;
    QString text = QString::fromLocal8Bit(data.left(end));
    text.append(QString(data.size() - end, QChar(u'\0')));
    return text;
}
} // namespace

Flag GetKeyValue(Reg::HKey KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    Reg::HKey hKey = 0;
    if (registry().openKey(KeyRoot, KeyName, Reg::KEY_READ, hKey) != Reg::ERROR_SUCCESS) {
        KeyVal.clear();
        return kFalse;
    }
    const OpenKey key(hKey);

    QByteArray tmpVal(SysInfo::kValueBuffer, '\0');
    std::uint32_t KeyValSize = SysInfo::kValueBuffer;
    std::int32_t KeyValType = 0;
    if (registry().queryValue(key.handle(), SubKeyRef, KeyValType, tmpVal, KeyValSize) != Reg::ERROR_SUCCESS
        || KeyValSize > SysInfo::kValueBuffer) {
        KeyVal.clear();
        return kFalse;
    }
    if (KeyValSize == 0)
        throw SysInfo::EmptyValue{};

    // A text stored with its closing NUL loses it; one stored without keeps every character.
    const qsizetype kept = tmpVal.at(KeyValSize - 1) == '\0' ? KeyValSize - 1 : KeyValSize;
    const QByteArray data = tmpVal.left(kept);
    switch (KeyValType) {
    case Reg::REG_SZ:
        KeyVal = localText(data);
        break;
    case Reg::REG_DWORD:
        KeyVal = dwordText(data);
        break;
    default:
        break; // left as passed in
    }
    return kTrue;
}

void StartSysInfo(QWidget* parent)
{
    try {
        QString SysInfoPath;
        if (GetKeyValue(Reg::HKEY_LOCAL_MACHINE, SysInfo::gREGKEYSYSINFO, SysInfo::gREGVALSYSINFO, SysInfoPath)
            == kTrue) {
            // The registered path is started as it stands.
            if (programStarter().start(SysInfoPath))
                return;
        } else if (GetKeyValue(Reg::HKEY_LOCAL_MACHINE, SysInfo::gREGKEYSYSINFOLOC, SysInfo::gREGVALSYSINFOLOC,
                               SysInfoPath)
                   == kTrue) {
            const QString tool = SysInfo::ToolInFolder(SysInfoPath);
            if (isOrdinaryFile(tool) && programStarter().start(tool))
                return;
        }
    } catch (const SysInfo::EmptyValue&) {
        // Ends the attempt: the message below.
    }
    tell(parent, SysInfo::unavailableText(), SysInfo::kTitle, Msg::Icon::None);
}
