/*
 * Decodes stretches of UTF-8 in parallel, with one task and one parameter record per stretch, and
 * gathers the buffers in input order. The tasks share the encoding object but write to their own
 * records, so no lock is taken here. A stop or a repair count travels from the decoder through the
 * task's handler into the record, which is read after the tasks are over.
 */
#include "Text/DataParts_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/DataBuilder_y.h"
#include "Text/TextTasks_y.h"

namespace {
const ResourceString SBinaryFile("TextListLoader_y",
                                 "%s does not support binary files.\r\nUse another editor to edit the file.");
} // namespace

QString BinaryFileMessage() { return yString::Format(SBinaryFile.get(), {ProductName()}); }

CyBinaryFileException::CyBinaryFileException() : QuintleException(BinaryFileMessage()) {}

void RaiseBinaryFileError() { throw CyBinaryFileException(); }

void CyUTFDecoderWorkerParamErrorHandler::Ask() { throw CyShouldNeverHappenException(); }

// Nothing is thrown inside the task: the stop is noted in the record for the calling thread, and
// Quit tells the decoder to end.
void CyUTFDecoderWorkerParamErrorHandler::Error(bool &Quit) {
    _UTFDecoderWorkerParam->setQuit(true);
    Quit = true;
}

void CyUTFDecoderWorkerParamErrorHandler::Ready(Int64 RepairCount) {
    _UTFDecoderWorkerParam->setRepairCount(RepairCount);
}

Ref<IyFastObjectList<IyData>> CyUTF8DecoderParallel::Decode(const Ref<IyFastObjectList<IyDataPartUTF8>> &DataPartsUTF8,
                                                            const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Ref<IyUTF8ToCharErrorHandler> handler =
        ErrorHandler ? ErrorHandler : Ref<IyUTF8ToCharErrorHandler>(New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
    // Must start at zero, because the overload adds to it instead of setting it.
    Int64 repairs = 0;
    Ref<IyFastObjectList<IyData>> result = Decode(DataPartsUTF8, repairs);
    // Not reached when a part had to stop, since the overload throws first.
    handler->Ready(repairs);
    return result;
}

Ref<IyFastObjectList<IyData>> CyUTF8DecoderParallel::Decode(const Ref<IyFastObjectList<IyDataPartUTF8>> &DataPartsUTF8,
                                                            Int64 &RepairCount) {
    const int32_t count = DataPartsUTF8->getCount();
    std::vector<Ref<IyUTFDecoderWorkerParam>> params;
    params.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        Ref<IyUTFDecoderWorkerParam> param = New<CyUTFDecoderWorkerParam>();
        param->setDataPartUTF8(DataPartsUTF8->getItems(i));
        param->setDataUTF16(nullptr);
        param->setRepairCount(0);
        param->setQuit(false);
        params.push_back(param);
    }
    // Made here, before any task reaches for it.
    const Ref<IyEncoding> utf8 = UTF8Encoding();
    RunTasks__PARALLEL__(count, [&](Int64 Task) {
        // Task is the index of the part, so the order in which tasks end has no effect on the
        // result.
        const Ref<IyUTFDecoderWorkerParam> &param = params[size_t(Task)];
        const Ref<IyDataPartUTF8> part = param->getDataPartUTF8();
        const Ref<IyDecoder> decoder = utf8->CreateDecoder();
        const Int64 bytes = part->getZ() - part->getP();
        // A call without a target gives the room needed in UTF-16 units, and the second call fills
        // it. A unit has two bytes, so 10 units take 20.
        const Int64 most = decoder->Decode(part->getP(), bytes, nullptr, 0, nullptr);
        Ref<IyData> data = New<CyData>(2 * most);
        const Ref<IyUTF8ToCharErrorHandler> taskHandler = New<CyUTFDecoderWorkerParamErrorHandler>(param);
        const Int64 written = decoder->Decode(part->getP(), bytes, static_cast<char16_t *>(data->getP()), most,
                                              taskHandler);
        // Fewer units may be written than there was room for: 8 of 10 cut the data from 20 bytes
        // to 16.
        data->Trim(2 * written);
        param->setDataUTF16(data);
    });
    Ref<IyFastObjectList<IyData>> result = New<CyFastObjectList<IyData>>();
    Int64 total = 0;
    bool quit = false;
    for (const Ref<IyUTFDecoderWorkerParam> &param : params) {
        total += param->getRepairCount();
        quit = quit || param->getQuit();
        result->InsertAtEnd(param->getDataUTF16());
    }
    if (quit)
        RaiseBinaryFileError();
    // Added only after the check, so a decode that throws leaves the caller's running total
    // unchanged.
    RepairCount += total;
    return result;
}
