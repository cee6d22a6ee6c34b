#pragma once

namespace Quillmere {
class Core;
}

namespace content {

// The app's Core configuration: its service creators, initialisation listeners and stack-trace
// records. One per process, as an editor's asset would be.
Quillmere::Core& CoreAsset();

}  // namespace content
