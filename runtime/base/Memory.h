#pragma once

namespace rt {

// The book asks for a collection when a page is disposed. Memory here is freed as objects
// go, so there is nothing to collect: the call exists and does nothing. Parsed documents are
// freed with XmlDocument::release().
void gcHint(double imminence = 0.75);

}  // namespace rt
