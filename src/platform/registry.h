#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// Read access to the system registry, shaped like the Windows calls: result codes with 0 for
// success, keys as handles. On a platform without a registry every key fails to open.
namespace Reg {
using HKey = std::int32_t;
inline constexpr HKey HKEY_LOCAL_MACHINE = static_cast<HKey>(0x80000002u);

// Access rights. Reading a value needs no more than KEY_READ.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
inline constexpr std::uint32_t READ_CONTROL = 0x00020000;
inline constexpr std::uint32_t KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;

inline constexpr std::int32_t ERROR_SUCCESS = 0;
inline constexpr std::int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::int32_t ERROR_ACCESS_DENIED = 5;
inline constexpr std::int32_t ERROR_MORE_DATA = 234;

// Value types.
inline constexpr std::int32_t REG_SZ = 1;
inline constexpr std::int32_t REG_EXPAND_SZ = 2;
inline constexpr std::int32_t REG_BINARY = 3;
inline constexpr std::int32_t REG_DWORD = 4;
} // namespace Reg

class Registry {
public:
    virtual ~Registry() = default;
    // Opens root\subKey with the access mask; on success stores the key in `key`.
    virtual std::int32_t openKey(Reg::HKey root, const QString& subKey, std::uint32_t access, Reg::HKey& key) = 0;
    // Reads a value into `buffer`, whose first `size` bytes are free. On success `type` is the
    // value's type and `size` its data size in bytes; data larger than `size` is ERROR_MORE_DATA.
    virtual std::int32_t queryValue(Reg::HKey key, const QString& valueName, std::int32_t& type,
                                    QByteArray& buffer, std::uint32_t& size) = 0;
    virtual std::int32_t closeKey(Reg::HKey key) = 0;
};

Registry& registry();
// Installs a replacement (tests); nullptr restores the default. Returns the one before.
Registry* setRegistry(Registry* replacement);
