#include "platform/services/web/WebScript.h"

#include "platform/core/Json.h"

#include <duktape.h>

namespace platform {

namespace {

// Builds the DOM objects over the one native call; the chain of an element links its parents.
constexpr const char* kPrelude = R"js(
var window = this;
var document = {
    elementFromPoint: function (x, y) {
        var offset = __webScrollOffset();
        var chain = JSON.parse(__webElementsAt(Number(x) + offset[0], Number(y) + offset[1]));
        var made = null;
        for (var i = chain.length - 1; i >= 0; --i) {
            made = (function (e, parent) {
                return {
                    tagName: e.tagName, nodeName: e.tagName, nodeType: 1, src: e.src, href: e.href,
                    parentNode: parent, parentElement: parent,
                    getAttribute: function (name) {
                        var value = e.attributes[String(name).toLowerCase()];
                        return value === undefined ? null : value;
                    },
                    hasAttribute: function (name) {
                        return e.attributes[String(name).toLowerCase()] !== undefined;
                    }
                };
            })(chain[i], made);
        }
        return made;
    }
};
Object.defineProperty(window, 'pageXOffset', { get: function () { return __webScrollOffset()[0]; } });
Object.defineProperty(window, 'pageYOffset', { get: function () { return __webScrollOffset()[1]; } });
Object.defineProperty(window, 'scrollX', { get: function () { return __webScrollOffset()[0]; } });
Object.defineProperty(window, 'scrollY', { get: function () { return __webScrollOffset()[1]; } });
Object.defineProperty(window, 'innerWidth', { get: function () { return __webViewport()[0]; } });
Object.defineProperty(window, 'innerHeight', { get: function () { return __webViewport()[1]; } });
document.body = {};
Object.defineProperty(document.body, 'scrollTop', { get: function () { return __webScrollOffset()[1]; } });
Object.defineProperty(document.body, 'scrollLeft', { get: function () { return __webScrollOffset()[0]; } });
)js";

// The heap's user data is the pointer given to duk_create_heap, and Duktape hands it back among
// its memory functions. That lets plain C callbacks find their page without a global.
WebScript::Page& pageOf(duk_context* context) {
    duk_memory_functions functions;
    duk_get_memory_functions(context, &functions);
    return *static_cast<WebScript::Page*>(functions.udata);
}

Json elementJson(const WebElement& element) {
    Json attributes = Json::object();
    for (const auto& [name, value] : element.attributes) attributes.set(name, value);
    return Json::object({{"tagName", element.tagName},
                         {"src", element.src},
                         {"href", element.href},
                         {"attributes", std::move(attributes)}});
}

// Takes a point of the page, the prelude having added the scroll offset: y 20 in a view scrolled
// by 500 arrives as 520. The chain goes out as JSON, innermost first, and the prelude builds it
// from the far end so that each parent exists before its child. An empty chain makes
// elementFromPoint give null.
duk_ret_t elementsAt(duk_context* context) {
    const WebScript::Page& page = pageOf(context);
    const Point point{duk_to_number(context, 0), duk_to_number(context, 1)};
    Json chain = Json::array();
    if (page.elementsAt) {
        for (const WebElement& element : page.elementsAt(point)) chain.push(elementJson(element));
    }
    duk_push_string(context, chain.dump().c_str());
    return 1;
}

// Each put pops the number it stores, so the array is back on top at the end; the 1 tells Duktape
// that the top value is the result.
duk_ret_t pushPair(duk_context* context, double first, double second) {
    duk_push_array(context);
    duk_push_number(context, first);
    duk_put_prop_index(context, -2, 0);
    duk_push_number(context, second);
    duk_put_prop_index(context, -2, 1);
    return 1;
}

duk_ret_t scrollOffset(duk_context* context) {
    const WebScript::Page& page = pageOf(context);
    const Point offset = page.scrollOffset ? page.scrollOffset() : Point{};
    return pushPair(context, offset.x, offset.y);
}

duk_ret_t viewport(duk_context* context) {
    const WebScript::Page& page = pageOf(context);
    const Size size = page.viewport ? page.viewport() : Size{};
    return pushPair(context, size.width, size.height);
}

// Duktape fills missing arguments with undefined and drops extra ones up to this count, so the
// function can read its indexes without checking.
void defineFunction(duk_context* context, const char* name, duk_c_function function, duk_idx_t arguments) {
    duk_push_c_function(context, function, arguments);
    duk_put_global_string(context, name);
}

}  // namespace

struct WebScript::Impl {
    explicit Impl(Page page) : page(std::move(page)) {
        // The heap keeps this address, so it must be the member's: the plain name means the
        // parameter, already moved from. Impl is held by pointer and does not move with its owner.
        context = duk_create_heap(nullptr, nullptr, nullptr, &this->page, nullptr);
        if (!context) return;
        defineFunction(context, "__webElementsAt", elementsAt, 2);
        defineFunction(context, "__webScrollOffset", scrollOffset, 0);
        defineFunction(context, "__webViewport", viewport, 0);
        // Without the prelude scripts would lack window and document, so the heap is given up and
        // evaluate then returns an empty string.
        if (duk_peval_string_noresult(context, kPrelude) != 0) {
            duk_destroy_heap(context);
            context = nullptr;
        }
    }
    ~Impl() {
        // Runs before the members are destroyed, so the page outlives the heap that points to it.
        if (context) duk_destroy_heap(context);
    }

    Page page;
    duk_context* context = nullptr;
};

WebScript::WebScript(Page page) : impl_(std::make_unique<Impl>(std::move(page))) {}

WebScript::~WebScript() = default;

// Gives the script's last value as text, "3" for "1 + 2". An error, undefined and null all give an
// empty string, so the caller cannot tell them apart.
std::string WebScript::evaluate(const std::string& script) {
    duk_context* context = impl_->context;
    if (!context) return {};
    std::string result;
    duk_push_lstring(context, script.data(), script.size());
    if (duk_peval(context) == 0 && !duk_is_undefined(context, -1) && !duk_is_null(context, -1))
        result = duk_safe_to_string(context, -1);
    // The protected call leaves exactly one value, the result or the error, so one pop balances
    // the stack either way.
    duk_pop(context);
    return result;
}

}  // namespace platform
