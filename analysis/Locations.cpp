#include "analysis/Locations.h"

#include <vector>

#include "analysis/LexicalTables.h"
#include "analysis/SentenceTokens.h"

namespace analysis {

void MarkLocations(const ProgressNotify& notify) {
  if (!SentenceList) return;

  // The first paragraph is "begin" and the inner ones "middle"; the mark ends up at the
  // last inner paragraph end, after which the last paragraph is "end".
  bool inFirstParagraph = true;
  frase* mark = SentenceList;
  for (frase* s = SentenceList; s; s = s->next) {
    s->textLocation = inFirstParagraph ? "begin" : "middle";
    if (s->endsParagraph == 1 && s->next) {
      inFirstParagraph = false;
      mark = s;
    }
    Notify(notify);
  }
  for (frase* s = mark->next; s; s = s->next) s->textLocation = "end";

  bool startsParagraph = true;
  for (frase* s = SentenceList; s; s = s->next) {
    if (startsParagraph) {
      s->paragraphLocation = "begin";
      startsParagraph = s->endsParagraph == 1;
    } else if (s->endsParagraph == 1) {
      s->paragraphLocation = "end";
      startsParagraph = true;
    } else {
      s->paragraphLocation = "middle";
    }
    if (!s->next) s->paragraphLocation = "end";
    Notify(notify);
  }
}

void MarkCuePhrases(platform::TTable& lexicon, platform::TTable& cues,
                    const ProgressNotify& notify) {
  if (!SentenceList) return;
  // One read of the table instead of one scan per token: a token is a cue word exactly
  // when some row's "Palavra" equals it, whatever the order of the rows.
  std::vector<WordId> cueWords;
  for (cues.First(); !cues.Eof(); cues.Next()) {
    const platform::TField& field = cues.FieldByName(kCueWordField);
    if (!field.IsNull()) cueWords.push_back(WordIdOf(field.AsString()));
  }
  MarkSentencesHolding(cueWords, &frase::hasCuePhrase, lexicon, notify);
}

}  // namespace analysis
