/*
 * Matches a creation event against a factory's class name and lets Create fill the event's result,
 * throwing if another factory has filled it already.
 */
#include "render_d8/shaders/d8_shader_factory.h"

#include "core/runtime/exception.h"

namespace RENDER {

void D8_SHADER_FACTORY::OnEvent(D8_SHADER_CREATION_EVENT* event) {
    if (!(event->className == GetClassName()))
        return;
    if (event->result)
        OXLIN_THROW(CORE::DuplicateClassDefinitionException("D8_RENDER/" + event->className +
                                                            ": duplicate shader class definition"));
    event->result = Create(*event->renderer, event->stream);
}

}  // namespace RENDER
