// Serves the "kv" scheme from the embedded page table.
#pragma once
#include <webkit2/webkit2.h>

#include "pages/page_provider.hpp"

namespace kv::platform {

// `provider` must outlive `context`. Marks the scheme secure and CORS-enabled so that the
// page's style sheets, scripts and fonts under the same origin load like those of an
// https page.
void register_page_scheme(WebKitWebContext* context, const pages::PageProvider& provider);

}  // namespace kv::platform
