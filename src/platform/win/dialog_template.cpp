/*
 * Keeps two indexes, by number and by upper-case name, that point into the program's own template
 * table. SetResourceDialogs has to fill them before FindResourceDialog can find anything, and a
 * later call replaces the earlier table whole.
 */
#include "platform/win/dialog_template.h"

#include <string>
#include <unordered_map>

namespace {

struct DialogTables {
    std::unordered_map<UINT, const ResDialog*> m_byId;
    std::unordered_map<std::u16string, const ResDialog*> m_byName;  // upper case
};

DialogTables& TemplateTables() {
    static DialogTables tables;
    return tables;
}

// Folds a to z alone; other letters must match exactly.
std::u16string Upper(LPCWSTR s) {
    std::u16string out;
    for (; *s; ++s) out += (*s >= u'a' && *s <= u'z') ? char16_t(*s - 32) : *s;
    return out;
}

}  // namespace

void SetResourceDialogs(const ResDialog* table, size_t count) {
    DialogTables& t = TemplateTables();
    t.m_byId.clear();
    t.m_byName.clear();
    for (size_t i = 0; i < count; ++i) {
        // Of two entries with the same number or name the later one wins.
        if (table[i].id) t.m_byId[table[i].id] = &table[i];
        if (table[i].name) t.m_byName[Upper(table[i].name)] = &table[i];
    }
}

const ResDialog* FindResourceDialog(LPCWSTR name) {
    if (!name) return nullptr;
    DialogTables& t = TemplateTables();
    if (IS_INTRESOURCE(name)) {
        auto it = t.m_byId.find(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
        return it == t.m_byId.end() ? nullptr : it->second;
    }
    // "#252" names a number too.
    if (name[0] == u'#') {
        UINT id = 0;
        // Reads digits up to the first other character: 2, 25, then 252.
        for (LPCWSTR p = name + 1; *p >= u'0' && *p <= u'9'; ++p) id = id * 10 + UINT(*p - u'0');
        auto it = t.m_byId.find(id);
        return it == t.m_byId.end() ? nullptr : it->second;
    }
    auto it = t.m_byName.find(Upper(name));
    return it == t.m_byName.end() ? nullptr : it->second;
}
