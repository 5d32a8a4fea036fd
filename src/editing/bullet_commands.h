// The bullet of a paragraph, as typing and deleting ask for it.
#pragma once

class CTalDoc;
class TLBullet;
class TLLine;

// The bullet set or numbering of the paragraph whose first line is given; nullptr without one.
TLBullet* GetLineBullet(CTalDoc* doc, TLLine* paraFirstLine);
