#pragma once

class SimPicDiagramView;

// The layout both diagram screens' interface files share: the road list host at the right, and over
// it the sliding front layer with the top bar (name, time, refresh), the pages' area with its loading
// cover, ending `bottomInset` points above the screen's bottom.
void buildSimPicDiagramLayout(SimPicDiagramView& view, double bottomInset);
