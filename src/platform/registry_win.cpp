#include "platform/registry.h"
#include "platform/seam.h"

#include <QHash>
#include <QString>
#include <vector>

// The names of registry.h are also macros of <windows.h>: what the checks below compare is
// taken before that header comes in.
namespace {
constexpr auto kRegSuccess = Reg::ERROR_SUCCESS;
constexpr auto kRegMoreData = Reg::ERROR_MORE_DATA;
constexpr auto kRegNotFound = Reg::ERROR_FILE_NOT_FOUND;
constexpr auto kRegLocalMachine = Reg::HKEY_LOCAL_MACHINE;
constexpr auto kRegKeyRead = Reg::KEY_READ;
constexpr auto kRegSz = Reg::REG_SZ;
constexpr auto kRegExpandSz = Reg::REG_EXPAND_SZ;
constexpr auto kRegDword = Reg::REG_DWORD;
} // namespace

#include <windows.h>

static_assert(kRegSuccess == ERROR_SUCCESS && kRegMoreData == ERROR_MORE_DATA && kRegNotFound == ERROR_FILE_NOT_FOUND);
static_assert(kRegKeyRead == KEY_READ && kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegDword == REG_DWORD);

namespace {
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// Text values in the system's ANSI code page, as the program reads them: NULs inside or at the
// end of the data are kept, so a size in bytes means what it means for the ANSI registry calls.
QByteArray ansi(const wchar_t* text, int units)
{
    if (units <= 0)
        return QByteArray();
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
    QByteArray out(bytes, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text, units, out.data(), bytes, nullptr, nullptr);
    return out;
}

bool isText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The real registry. A root is one of the predefined keys, passed as Windows defines them (a
// 32-bit value sign-extended to a handle); an opened key is a small number standing for its
// handle, so that it fits Reg::HKey whatever the size of a handle.
class WindowsRegistry final : public Registry {
public:
    std::int32_t openKey(Reg::HKey root, const QString& subKey, std::uint32_t access, Reg::HKey& key) override
    {
        key = 0;
        HKEY parent = rootHandle(root);
        if (!parent)
            return ERROR_INVALID_HANDLE;
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExW(parent, wide(subKey), 0, static_cast<REGSAM>(access), &opened);
        if (result != ERROR_SUCCESS)
            return result;
        key = m_next++;
        m_open.insert(key, opened);
        return ERROR_SUCCESS;
    }

    std::int32_t queryValue(Reg::HKey key, const QString& valueName, std::int32_t& type, QByteArray& buffer,
                            std::uint32_t& size) override
    {
        const HKEY handle = m_open.value(key, nullptr);
        if (!handle)
            return ERROR_INVALID_HANDLE;
        DWORD valueType = 0;
        std::vector<BYTE> data;
        LONG result = ERROR_MORE_DATA;
        // Asks for the size, then the data; again if the value grew in between.
        for (int attempt = 0; attempt < 4 && result == ERROR_MORE_DATA; ++attempt) {
            DWORD bytes = 0;
            result = RegQueryValueExW(handle, wide(valueName), nullptr, &valueType, nullptr, &bytes);
            if (result != ERROR_SUCCESS)
                return result;
            data.assign(bytes, 0);
            result = RegQueryValueExW(handle, wide(valueName), nullptr, &valueType, data.data(), &bytes);
            data.resize(bytes);
        }
        if (result != ERROR_SUCCESS)
            return result;

        QByteArray value;
        if (isText(valueType)) {
            const int units = static_cast<int>(data.size() / sizeof(wchar_t));
            std::vector<wchar_t> text(units);
            if (units > 0)
                memcpy(text.data(), data.data(), units * sizeof(wchar_t));
            value = ansi(text.data(), units);
        } else {
            value = QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        }
        if (value.size() > qsizetype(size) || value.size() > buffer.size()) {
            size = static_cast<std::uint32_t>(value.size());
            return ERROR_MORE_DATA;
        }
        type = static_cast<std::int32_t>(valueType);
        buffer.replace(0, value.size(), value);
        size = static_cast<std::uint32_t>(value.size());
        return ERROR_SUCCESS;
    }

    std::int32_t closeKey(Reg::HKey key) override
    {
        const HKEY handle = m_open.take(key);
        if (!handle)
            return ERROR_INVALID_HANDLE;
        return RegCloseKey(handle);
    }

private:
    static HKEY rootHandle(Reg::HKey root)
    {
        // The predefined keys, HKEY_CLASSES_ROOT (0x80000000) to HKEY_CURRENT_CONFIG (0x80000005).
        const auto value = static_cast<std::uint32_t>(root);
        if (value < 0x80000000u || value > 0x80000005u)
            return nullptr;
        return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(root))));
    }

    QHash<Reg::HKey, HKEY> m_open;
    Reg::HKey m_next = 1;
};

static_assert(sizeof(LONG) == sizeof(std::int32_t));
} // namespace

Registry& registry()
{
    return Seam<Registry, WindowsRegistry>::get();
}

Registry* setRegistry(Registry* replacement)
{
    return Seam<Registry, WindowsRegistry>::set(replacement);
}
