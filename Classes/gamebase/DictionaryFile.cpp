/*
 * Reads the dictionary once, on construction; later changes reach the file only through write().
 */
#include "gamebase/DictionaryFile.h"

#include "engine/Files.h"

DictionaryFile::DictionaryFile(std::string path) : path_(std::move(path))
{
    // Any other kind of list is ignored.
    if (auto stored = engine::PropertyList::loadPath(path_); stored && stored->isDictionary())
        values_ = std::move(*stored);
}

bool DictionaryFile::exists() const
{
    return engine::files::isFile(path_);
}
