#pragma once

// The item catalogue of the stand-in, made from world/items/catalogue.txtpb.

#include "gamebase/Articles.h"
#include "gamebase/gm_articles/msg_articles.pb.h"

namespace sandbox {

class Server;

// Null for an unknown id.
const gm::ObjArticles* findArticle(Server& server, int articleId);

// The record of an article's kind; empty for an unknown id.
template <class Record>
Record articleRecord(Server& server, int articleId)
{
    Record record;
    if (const auto* definition = findArticle(server, articleId))
        record.ParsePartialFromString(definition->ext_data());
    return record;
}

// The contents of a fixed box; none for any other article.
std::vector<articleItem> boxContents(Server& server, int boxId);

} // namespace sandbox
