#include "match/custom_action_meta.h"

namespace kelvoran {

json::bj::object CustomActionMeta::toJson() const
{
    json::bj::object obj;
    obj.emplace("id", json::toJsonString(id));
    obj.emplace("label", json::toJsonString(label));
    obj.emplace("colorValue", static_cast<std::int64_t>(colorValue));
    return obj;
}

CustomActionMeta CustomActionMeta::fromJson(const json::bj::value& value)
{
    const auto& obj = json::asObject(value, "custom action");
    CustomActionMeta meta;
    meta.id = json::requireString(obj, "id");
    meta.label = json::requireString(obj, "label");
    // 32-bit ARGB; the toolkit keeps the low 32 bits of whatever integer it is given.
    meta.colorValue = static_cast<quint32>(json::requireInt(obj, "colorValue") & 0xFFFFFFFF);
    return meta;
}

} // namespace kelvoran
