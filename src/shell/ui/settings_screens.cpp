/*
 * Registers the settings screens and shared dialogs under their form names, each as a factory that
 * builds the dialog, applies the request's presets, runs it modally and copies chosen members into
 * the result. Plain screens go through addPlain. The input box, message box and start-number
 * dialog get their own prepare and collect steps, and frmFieldSet reuses one dialog instance
 * across openings.
 */
#include "shell/ui/settings_screens.h"

#include "shell/ui/about.h"
#include "shell/ui/distrib.h"
#include "shell/ui/duplicate_checks_run.h"
#include "shell/ui/frm_field_set.h"
#include "shell/ui/frm_options.h"
#include "shell/ui/frm_subclass.h"
#include "shell/ui/my_input_box.h"
#include "shell/ui/my_msg_box.h"
#include "shell/ui/screen_registry.h"
#include "shell/ui/start_num.h"
#include "shell/ui/vendor_programs.h"
#include "shell/ui/workstation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace shell::ui {

namespace {

using platform::Value;

QString presetText(const ScreenRequest& request, const char* key)
{
    // A key that was not set reads as the empty value, so the text is whatever textOr gives for
    // it; hasPreset is used where an absent key must leave the dialog as it is.
    return QString::fromStdString(request.preset(key).textOr());
}

bool hasPreset(const ScreenRequest& request, const char* key) { return request.presets.count(key) != 0; }

// The caption and the prompt that the callers of the small dialogs set.
template <class T>
void applyCaptionAndPrompt(T& dialog, const ScreenRequest& request)
{
    // Only presets the caller actually set replace the dialog's own title and prompt; T must have
    // a Label1 member pointing to a label.
    if (hasPreset(request, "caption"))
        dialog.setWindowTitle(presetText(request, "caption"));
    if (hasPreset(request, "Label1"))
        dialog.Label1->setText(presetText(request, "Label1"));
}

ScreenResult openFieldSet(QWidget* parent)
{
    // The dialog stays loaded between showings and keeps its entries.
    static QPointer<frmFieldSet> loaded;
    // QPointer turns null once the dialog is destroyed, for example along with its first parent,
    // and only then is a new one built; otherwise the parent passed to this call is not used.
    if (!loaded)
        loaded = new frmFieldSet(parent);
    loaded->exec();
    ScreenResult result;
    result.opened = true;
    // Rows are flattened into numbered keys; with a fieldSetCount of 3 the keys are Check1_0,
    // Text1_0 through Check1_2, Text1_2.
    for (std::size_t i = 0; i < fieldSetCount; ++i) {
        const std::string index = std::to_string(i);
        result.values["Check1_" + index] = Value::boolean(loaded->Check1[i]->isChecked());
        result.values["Text1_" + index] = Value(loaded->Text1[i]->text().toStdString());
    }
    return result;
}

}  // namespace

void registerSettingsScreens(ScreenRegistry& registry)
{
    addPlain<frmOptions>(registry, "frmOptions");
    addPlain<Distrib>(registry, "Distrib");
    addPlain<workstation>(registry, "workstation");
    addPlain<VendorPrograms>(registry, "VendorPrograms");
    addPlain<About>(registry, "About");
    addPlain<frmSubclass>(registry, "frmSubclass");
    registerDuplicateChecks(registry);

    registry.add("MyInputBox", [](const ScreenRequest& request, QWidget* parent) {
        return runModal<MyInputBox>(
            parent, request, [](MyInputBox& box, const ScreenRequest& r) { applyCaptionAndPrompt(box, r); },
            [](MyInputBox& box, ScreenResult& result) { result.values["lineRef"] = Value(box.lineRef); });
    });
    registry.add("myMsgBox", [](const ScreenRequest& request, QWidget* parent) {
        return runModal<myMsgBox>(
            parent, request,
            [](myMsgBox& box, const ScreenRequest& r) {
                applyCaptionAndPrompt(box, r);
                // Without a myResp preset the box keeps its own starting myResp, and that is what
                // comes back if nothing changes it.
                if (hasPreset(r, "myResp"))
                    box.myResp = r.preset("myResp").toInt32();
            },
            [](myMsgBox& box, ScreenResult& result) { result.values["myResp"] = Value(box.myResp); });
    });
    registry.add("startNum", [](const ScreenRequest& request, QWidget* parent) {
        return runModal<startNum>(
            parent, request,
            [](startNum& box, const ScreenRequest& r) {
                box.fromWhere = r.preset("fromWhere").textOr();
                box.Text1->setText(presetText(r, "Text1"));
            },
            [](startNum& box, ScreenResult& result) {
                // target is returned even after Cancel; itemStart only when OK stored a number, so
                // an opener that finds no itemStart keeps its own.
                result.values["target"] = Value(box.target());
                if (box.itemStart)
                    result.values["itemStart"] = Value(*box.itemStart);
            });
    });
    registry.add("frmFieldSet", [](const ScreenRequest&, QWidget* parent) { return openFieldSet(parent); });
}

}  // namespace shell::ui
