#pragma once
// Textures by file, loaded once. Asynchronous loads decode on worker threads
// and report on the main thread, during a frame later than the request, in
// whatever order the decodes finish. A process that may use one core only
// decodes them on the main thread instead, in request order, as many a frame
// as fit in a frame's interval (at least one): worker threads there only
// take turns with the frame loop.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

class TextureCache {
public:
    // Receives the texture, or null when the file is missing or not a picture
    // (the failure is logged). Either way every request is answered once.
    using Callback = std::function<void(Texture*)>;

    static TextureCache* getInstance();

    // Loads now. Null (and a logged error) when the file is missing or bad.
    Texture* addImage(const std::string& path);
    // A generated picture under a key of the caller's choice.
    Texture* addImage(Image image, const std::string& key);
    void addImageAsync(const std::string& path, Callback callback);
    // Requests keep their decode but their callbacks are dropped.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    size_t pendingAsyncCount() const;
    // Blocks until every queued decode has finished (its completion is then
    // delivered by the next processCompletions). Runs on virtual time use it
    // so that what happens does not depend on how fast pictures decode.
    void waitForDecodes();
    // Asynchronous loads decoded on the main thread, frame by frame (the default
    // when the process may use a single core), or on workers.
    void setMainThreadDecoding(bool onMainThread);
    bool isMainThreadDecoding() const { return mainThreadDecoding_; }

    Texture* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }

    // Delivers finished asynchronous loads; the director's scheduler calls it
    // every frame while loads are pending.
    void processCompletions();

    ~TextureCache();

private:
    TextureCache();
    struct Request {
        uint64_t id;
        std::string path;  // as asked
        Callback callback;
        uint64_t frame;   // director frame of the request
        uint64_t resets;  // director resets before the request
    };
    struct Done {
        std::string fullPath;
        Image image;
        std::string error;
    };
    std::string keyFor(const std::string& path) const;
    void startWorkers();
    void workerLoop();
    // Main-thread decoding: the oldest queued picture; false when none.
    bool decodeOneHere();
    void armPump();

    std::map<std::string, RefPtr<Texture>> textures_;  // by full path (or the caller's key)
    // Main thread: requests waiting for a decode (or for their frame to pass), by full path.
    std::map<std::string, std::vector<Request>> waiting_;
    std::vector<std::pair<std::string, Request>> ready_;  // answered without a decode
    uint64_t nextRequestId_ = 1;
    uint64_t lastResets_ = 0;  // director resets seen by the last delivery pass

    // Shared with the workers.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int busy_ = 0;                  // decodes in progress on workers
    std::deque<std::string> jobs_;  // full paths
    std::vector<Done> done_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    bool mainThreadDecoding_;
};

}  // namespace engine
