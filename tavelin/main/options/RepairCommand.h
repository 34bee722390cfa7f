#pragma once
// "Réparer et compacter les bases de données": the payslip program closes (its normal close, with
// the copy into the backup folder) and hands over to the maintenance program Quenor.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

void mnuRepare_Click(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
