#pragma once

#include <memory>
#include <utility>

// The process-wide place of one outside link: the default until a link is
// put in, which the hospital's own build or a test does.
template <class Link, class DefaultLink>
class LinkSlot {
public:
    Link& get() {
        if (!link_) link_ = std::make_unique<DefaultLink>();
        return *link_;
    }
    std::unique_ptr<Link> replace(std::unique_ptr<Link> link) {
        std::unique_ptr<Link> previous = std::move(link_);
        link_ = std::move(link);
        return previous;
    }

private:
    std::unique_ptr<Link> link_;
};
