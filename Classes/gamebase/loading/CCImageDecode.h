#pragma once

// Loads pictures into the texture cache without holding up the frame. The request's delegate is invoked with the
// request in a later frame, also when the picture could not be loaded.

#include "gamebase/Singleton.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <map>
#include <string>
#include <string_view>

struct CCImageDecodeData {
    enum class Format { Jpeg, Png };

    CCImageDecodeData(std::string_view fileName, VXGameDelegateExt* holder, Format format = Format::Png)
        : fileName(fileName.substr(0, kMaxRequestNameLength)), holder(holder), format(format)
    {
    }

    std::string fileName;
    engine::Ref<VXGameDelegateExt> holder;
    // For the receiver alone.
    Format format;
};

class CCImageDecode : public Singleton<CCImageDecode> {
public:
    static CCImageDecode* shareCCImageDecode() { return getInstance(); }
    // Pending requests are dropped unanswered.
    static void destroyCCImageDecode() { removeSelf(); }

    // Replaces a pending request for the same file, whose delegate is then never called.
    void appendImageData(CCImageDecodeData request);

private:
    void addImageAsyncCallBack(const std::string& fileName);

    std::map<std::string, CCImageDecodeData> pending_;
};
