// The loading scene's player: on start it sets the frame rate to 300 and plays its authored list
// of steps in order, each step's Init immediately before its Do, the next step only after the
// previous Do has ended. An exception ends the play; later steps do not run.
#pragma once

#include "core/ISequence.h"
#include "platform/component.h"

#include <memory>
#include <string>
#include <vector>

class LoadingSequence : public platform::Component {
public:
    void Start() override;

    // Reads the step list from an asset ({"sequences": [{"$type": ...}, ...]}).
    void LoadFromAsset(const std::string& resourcePath);

    std::vector<std::unique_ptr<ISequence>> _sequences;

private:
    platform::Routine Play();
};
