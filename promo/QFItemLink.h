// Opening what a promoted item's advert leads to, once the parental gate has been passed: the
// framework's bundle page ("bundle_store"), the kit's own panel toggle ("qfcollect"), or the
// item's store page through the bridge (http and https only, never a shell).
#pragma once

class QFAppItem;

// Logs and does nothing for a null item or one without a store page to open.
void openPromotedItem(QFAppItem* item);
