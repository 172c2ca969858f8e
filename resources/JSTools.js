// What lies under a finger on a page: the article screen asks for it on every tap, to open a picture.

// The tag names of the elements at a point of the view, innermost first, as ",IMG,P,BODY,HTML,".
function MyAppGetHTMLElementsAtPoint(x, y) {
    var tags = ",";
    for (var e = document.elementFromPoint(x, y); e; e = e.parentNode) {
        if (e.tagName) tags += e.tagName + ",";
    }
    return tags;
}

// The address of the picture (or else the link) at a point of the view; empty when there is none.
function MyAppGetLinkSRCAtPoint(x, y) {
    for (var e = document.elementFromPoint(x, y); e; e = e.parentNode) {
        if (e.src) return e.src;
        if (e.href) return e.href;
    }
    return "";
}
