/*
 * Passes skeleton requests from the main thread to a worker and back through two queues, each with
 * its own lock. The worker takes the whole input queue at once, loads each file and moves the
 * request to the output queue, which update empties every frame to call the delegates.
 */
#include "gamebase/loading/CCCommonDecode.h"

#include "skeleton/SkeletonData.h"

#include <utility>

namespace {

constexpr int kDeliveryPriority = -128;

} // namespace

CCCommonDecode::CCCommonDecode()
{
    // The worker starts last, when the members it uses are all constructed.
    timers_.everyFrame(kDeliveryPriority, [this](float) { update(); });
    LaunchThread();
}

CCCommonDecode::~CCCommonDecode()
{
    {
        // Changed under the lock, so the worker can't miss the signal between its test and its
        // wait. It finishes the batch in hand before it ends.
        const ScopedLock lock(inputSignal_.mutex());
        running_ = false;
        inputSignal_.Signal();
    }
    WaitThread();
}

void CCCommonDecode::appendSpineData(CCCommonDecodeData request)
{
    request.fileName = request.fileName.substr(0, kMaxRequestNameLength);

    const ScopedLock lock(inputSignal_.mutex());
    input_.push_back(std::make_unique<CCCommonDecodeData>(std::move(request)));
    // The worker waits only while the queue is empty, so just the first request needs a signal.
    if (input_.size() == 1)
        inputSignal_.Signal();
}

int CCCommonDecode::runThread()
{
    for (auto requests = waitForRequests(); !requests.empty(); requests = waitForRequests()) {
        for (Request& request : requests) {
            auto skeleton = engine::SkeletonData::load(request->fileName, request->atlas);
            request->result = std::make_unique<VXSpine_data>(request->atlas, std::move(skeleton), request->fileName);
            appendSpineToOutList(std::move(request));
        }
    }
    return 0;
}

// None means that the decoder is ending.
std::vector<CCCommonDecode::Request> CCCommonDecode::waitForRequests()
{
    const ScopedLock lock(inputSignal_.mutex());
    while (input_.empty() && running_)
        inputSignal_.Wait();
    // On ending, waiting requests stay in input_ and are released with the decoder, not on the
    // worker.
    return running_ ? std::exchange(input_, {}) : std::vector<Request>();
}

void CCCommonDecode::appendSpineToOutList(Request request)
{
    const ScopedLock lock(outputLock_);
    output_.push_back(std::move(request));
}

std::vector<CCCommonDecode::Request> CCCommonDecode::takeFinished()
{
    const ScopedLock lock(outputLock_);
    return std::exchange(output_, {});
}

void CCCommonDecode::update()
{
    // The queue is taken out first, so the delegates run without the lock held.
    for (const Request& request : takeFinished()) {
        if (request->holder)
            request->holder->deliver(request.get());
    }
}
