#include "platform/registry.h"
#include "platform/seam.h"

namespace {
// This platform keeps no registry: nothing can be opened, so nothing is ever read.
class NoRegistry final : public Registry {
public:
    std::int32_t openKey(Reg::HKey, const QString&, std::uint32_t, Reg::HKey& key) override
    {
        key = 0;
        return Reg::ERROR_FILE_NOT_FOUND;
    }
    std::int32_t queryValue(Reg::HKey, const QString&, std::int32_t&, QByteArray&, std::uint32_t&) override
    {
        return Reg::ERROR_FILE_NOT_FOUND;
    }
    std::int32_t closeKey(Reg::HKey) override { return Reg::ERROR_SUCCESS; }
};

} // namespace

Registry& registry()
{
    return Seam<Registry, NoRegistry>::get();
}

Registry* setRegistry(Registry* replacement)
{
    return Seam<Registry, NoRegistry>::set(replacement);
}
