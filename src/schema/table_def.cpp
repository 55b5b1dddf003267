/*
 * Makes field and index definitions by kind and finds fields and indexes in a table by name. Every
 * field maker hands its type to one helper. Index makers differ only in two flags.
 */
#include "schema/table_def.h"

namespace schema {

namespace {
// Size is set only by text(); every other maker leaves it 0.
FieldDef make(std::string name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = std::move(name);
    f.type = type;
    f.size = size;
    return f;
}
}  // namespace

FieldDef text(std::string name, int size) { return make(std::move(name), FieldType::Text, size); }
FieldDef memo(std::string name) { return make(std::move(name), FieldType::Memo); }
FieldDef byteField(std::string name) { return make(std::move(name), FieldType::Byte); }
FieldDef integer(std::string name) { return make(std::move(name), FieldType::Integer); }
FieldDef longInt(std::string name) { return make(std::move(name), FieldType::Long); }
FieldDef counter(std::string name) { return make(std::move(name), FieldType::Counter); }
FieldDef currency(std::string name) { return make(std::move(name), FieldType::Currency); }
FieldDef single(std::string name) { return make(std::move(name), FieldType::Single); }
FieldDef doubleField(std::string name) { return make(std::move(name), FieldType::Double); }
FieldDef dateTime(std::string name) { return make(std::move(name), FieldType::DateTime); }
FieldDef yesNo(std::string name) { return make(std::move(name), FieldType::YesNo); }

IndexDef index(std::string name, std::vector<std::string> fields)
{
    return IndexDef{std::move(name), std::move(fields), false, false};
}

IndexDef uniqueIndex(std::string name, std::vector<std::string> fields)
{
    return IndexDef{std::move(name), std::move(fields), true, false};
}

// Always named PrimaryKey with both flags set; index() sets neither flag and uniqueIndex() sets
// only the first.
IndexDef primaryKey(std::vector<std::string> fields)
{
    return IndexDef{"PrimaryKey", std::move(fields), true, true};
}

// A linear scan comparing names with platform::sameName, so the first match wins. Returns null
// when nothing matches. The pointer stays valid only while fields is left unchanged.
const FieldDef* TableDef::field(std::string_view fieldName) const
{
    for (const auto& f : fields)
        if (platform::sameName(f.name, fieldName))
            return &f;
    return nullptr;
}

// Searches indexes the same way as field(); returns null when no name matches.
const IndexDef* TableDef::findIndex(std::string_view indexName) const
{
    for (const auto& i : indexes)
        if (platform::sameName(i.name, indexName))
            return &i;
    return nullptr;
}

}  // namespace schema
