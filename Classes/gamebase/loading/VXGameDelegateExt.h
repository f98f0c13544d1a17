#pragma once

// The delegate that a background load reports to. Requests keep the holder alive; its owner clears the delegate when
// it goes away, so that a late result reaches nobody. A `LoadListener` member does that by itself:
//
//     LoadListener pictures_{MakeDelegate(this, &CCPngMap::ImageDataToArray)};   // (const CCImageDecodeData&)
//     CCImageDecode::shareCCImageDecode()->appendImageData({"map/101/3.jpg", pictures_.holder()});

#include "engine/Object.h"
#include "gamebase/GameDelegate.h"

class VXGameDelegateExt : public engine::Object {
public:
    explicit VXGameDelegateExt(DelegatePtr delegate) : delegate_(std::move(delegate)) {}
    static VXGameDelegateExt* create(DelegatePtr delegate)
    {
        return engine::make<VXGameDelegateExt>(std::move(delegate));
    }

    void clear() { delegate_.reset(); }

    void deliver(void* request)
    {
        if (delegate_)
            delegate_->Invoke(request);
    }

private:
    DelegatePtr delegate_;
};

class LoadListener {
public:
    explicit LoadListener(DelegatePtr delegate) : holder_(VXGameDelegateExt::create(std::move(delegate))) {}
    ~LoadListener() { holder_->clear(); }
    LoadListener(const LoadListener&) = delete;
    LoadListener& operator=(const LoadListener&) = delete;

    VXGameDelegateExt* holder() const { return holder_; }

private:
    engine::Ref<VXGameDelegateExt> holder_;
};

// The file name of a request is cut to this.
constexpr std::size_t kMaxRequestNameLength = 63;
