/*
 * Implements the page storage on window.localStorage through small JavaScript functions, each
 * built once with the global Function constructor and kept in a function-local static. Each public
 * call converts its QStrings to std::string, calls the cached function and converts the result
 * back. The JavaScript catches whatever localStorage throws, so failures come back as an empty
 * list, null, false or nothing.
 */
#include "ui/page_storage.h"

#include <emscripten/val.h>

#include <string>

namespace tav {

namespace {

using emscripten::val;

// A function of the page, made once. Each catches what the browser throws (its storage full,
// or none at all in some private windows), which would otherwise end the program.
val function(const char* parameters, const char* body)
{
    // parameters is one comma-separated string of names, such as "key, value".
    return val::global("Function").new_(std::string(parameters), std::string(body));
}

const val& keysFunction()
{
    static const val f = function("prefix", R"(
        try {
            const keys = [];
            for (let i = 0; i < window.localStorage.length; ++i) {
                const key = window.localStorage.key(i);
                if (key !== null && key.startsWith(prefix))
                    keys.push(key);
            }
            return keys;
        } catch (e) {
            return [];
        })");
    return f;
}

const val& readFunction()
{
    static const val f = function("key", "try { return window.localStorage.getItem(key); } catch (e) { return null; }");
    return f;
}

const val& writeFunction()
{
    static const val f = function("key, value", "try { window.localStorage.setItem(key, value); return true; } catch (e) { return false; }");
    return f;
}

const val& removeFunction()
{
    static const val f = function("key", "try { window.localStorage.removeItem(key); } catch (e) {}");
    return f;
}

} // namespace

QStringList pageStorageKeys(const QString& prefix)
{
    const val keys = keysFunction()(prefix.toStdString());
    QStringList result;
    // The JavaScript returns an array, so its length and elements are read one by one.
    const int count = keys["length"].as<int>();
    for (int i = 0; i < count; ++i)
        result << QString::fromStdString(keys[i].as<std::string>());
    return result;
}

std::optional<QString> pageStorageRead(const QString& key)
{
    const val value = readFunction()(key.toStdString());
    // getItem gives null both for a missing key and when the read threw, so both end as nullopt.
    if (!value.isString())
        return std::nullopt;
    return QString::fromStdString(value.as<std::string>());
}

bool pageStorageWrite(const QString& key, const QString& value)
{
    // True only when setItem ran without throwing.
    return writeFunction()(key.toStdString(), value.toStdString()).as<bool>();
}

void pageStorageRemove(const QString& key) { removeFunction()(key.toStdString()); }

} // namespace tav
